#pragma once

#include "app/IAskUser.h"

#include <QStringList>
#include <optional>

// The core's questions kept for a test to read and answer, with no screen behind them. install() puts
// a new one into the app context, which owns it until the app is reset.
class FakeAskUser : public app::IAskUser
{
public:
    struct Alert
    {
        QString text;
        // None for the alert's own title.
        std::optional<QString> title;
        Buttons buttons;
        OnAnswer answer;
    };
    struct Password
    {
        QString password;
        OnAnswer answer;
    };
    struct MergeQuestion
    {
        platform::Value localObj;
        platform::Value netObj;
        QSet<QString> localDel;
        OnMerge answer;
    };

    static FakeAskUser& install();

    // The last tip; empty before the first.
    QString lastTip() const { return tips.isEmpty() ? QString() : tips.last(); }

    // The user's tap on a button of the alert on show, which then goes: false, with nothing done,
    // when no alert is on show or it has no button of that id.
    bool choose(const QString& id);
    // The alert on show closed without a choice.
    void closeAlert();
    // The password window answering ("enter" for the right password, or "cancel"), then gone.
    void answerPassword(const QString& id);
    // The sync-conflict screen answering, then gone.
    void answerMerge(const pub::Answer& answer, const Merge& merge = {});

    void tip(const QString& text) override;
    void alert(const QString& text, const std::optional<QString>& title, const Buttons& buttons,
               OnAnswer answer) override;
    void askPassword(const QString& password, OnAnswer answer) override;
    void openMerge(const platform::Value& localObj, const platform::Value& netObj,
                   const QSet<QString>& localDel, OnMerge merge) override;
    void openLogin() override { loginOpen = true; }
    void closeLogin() override { loginOpen = false; }
    void openUpdate() override { ++updates; }
    // No picker: the core shows none of its own.
    std::shared_ptr<phone::PhColorPicker> showColorPicker(int) override { return nullptr; }

    // Every tip, in order.
    QStringList tips;
    // What is on show; none once answered.
    std::optional<Alert> shownAlert;
    std::optional<Password> password;
    std::optional<MergeQuestion> merge;
    bool loginOpen = false;
    int updates = 0;
};
