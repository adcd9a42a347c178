#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

// A ZIP archive held in memory: named entries in archive order.
class ZipArchive
{
public:
    // What reading may inflate in all: more fails the whole archive, so a bomb never gets allocated.
    static constexpr qsizetype maxTotalSize = qsizetype(256) << 20;

    ZipArchive() = default;

    // Fails with a message in *error on empty, truncated or damaged bytes, encrypted entries,
    // duplicate names, and entries over maxTotalSize in all.
    static std::optional<ZipArchive> fromBytes(const QByteArray& bytes, QString* error = nullptr);

    QStringList names() const;
    bool contains(const QString& name) const;
    std::optional<QByteArray> entry(const QString& name) const;
    // Replaces an entry where it stands, or appends a new one.
    void setEntry(const QString& name, const QByteArray& bytes);
    // Puts the entry first, removing one of the same name wherever it stood.
    void prependEntry(const QString& name, const QByteArray& bytes);
    bool removeEntry(const QString& name);

    // Every entry deflated and dated with the time of writing. An archive with no entries is the bare
    // end record.
    std::optional<QByteArray> toBytes(QString* error = nullptr) const;

private:
    std::vector<std::pair<QString, QByteArray>>::const_iterator find(const QString& name) const;

    std::vector<std::pair<QString, QByteArray>> m_entries;
};

} // namespace platform
