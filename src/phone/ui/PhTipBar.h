#pragma once

#include <QString>
#include <memory>

namespace phone {

// The app's tip bar: one line of text shown for a while. Until the home screen draws it, it keeps
// the text it shows and writes every tip to the trace channel.
class PhTipBar : public std::enable_shared_from_this<PhTipBar>
{
public:
    static constexpr int STAY = -1;

    static std::shared_ptr<PhTipBar> create();

    // Shows the text at once in place of an earlier tip and hides after sustainedTime seconds
    // (STAY: until the next tip). Each call starts its own hide timer; earlier timers still run.
    void setTip(const QString& text, int sustainedTime = 5);
    // The text on show; empty once the bar has hidden.
    const QString& tip() const { return _tip; }

private:
    PhTipBar() = default;

    QString _tip;
};

} // namespace phone
