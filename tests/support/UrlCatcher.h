#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <initializer_list>

// Stands in for the system's URL opener for the given schemes while it lives, so that no browser or
// other app starts; it records what would have opened.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(std::initializer_list<const char*> schemes);
    ~UrlCatcher() override;

    // Fully encoded, in the order they came.
    QStringList opened;

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
};
