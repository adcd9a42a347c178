#pragma once

#include "pc/ComponentsBase.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace phone {
class ButtonGroud;
class PhListGrid;
} // namespace phone

namespace app {

// What the login and registration forms share: an input form of labelled rows with a button row
// beneath it, both as wide as the screen less 80. Rows, labels, texts and the gap grow with the
// screen's scale. The form checks nothing: it reads the rows and hands them on.
class UserForm : public pc::ComponentsBase
{
public:
    struct Row
    {
        QString label;
        // Shown while the row is empty.
        QString hint;
        // PASSWORD masks the row; any other type is a plain input.
        QString type;
    };
    static inline const QString PASSWORD = QStringLiteral("pw");

    ~UserForm() override;

    // The text typed into the row; the empty text before the rows are built.
    QString rowText(int index) const;
    const std::shared_ptr<phone::PhListGrid>& list() const { return m_list; }
    // What the user taps; none until it is built.
    const std::shared_ptr<phone::ButtonGroud>& btn() const { return m_btn; }
    // From the top of the rows to the foot of the button row, built or not.
    double contentHeight() const;
    // Empties the masked rows; the others keep what was typed.
    void clearPasswords();

protected:
    UserForm(QList<Row> rows, double rowHeight);

    void init() override;
    // The button row, 30 px (scaled) below the rows.
    void buildButtons(const QList<std::pair<QString, QString>>& labelsAndIds);
    virtual void onButton(const QString& id) = 0;

private:
    double rowsHeight() const;
    void onClick(platform::Event& e);

    const QList<Row> m_rows;
    const double m_rowHeight;
    std::shared_ptr<phone::PhListGrid> m_list;
    std::shared_ptr<phone::ButtonGroud> m_btn;
};

} // namespace app
