/*
 * Checks two-step construction: make builds the object completely and then calls its init. By that
 * time virtual calls reach the most derived class, its fields hold their initial values and a
 * shared_ptr already owns the object. Each init calls its base first, and the log shows the
 * resulting order.
 */
#include "platform/core/Make.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

using platform::Initializable;
using platform::make;

namespace {

using Log = std::vector<std::string>;

// A base whose construction steps call an overridable hook, as screens call installSkin().
class Screen : public Initializable
{
public:
    explicit Screen(Log& log) : m_log(log) {}

protected:
    void init() override
    {
        Initializable::init();
        m_log.push_back("Screen::init");
        // In a constructor this call would stop at Screen's own version; from init it reaches the
        // override.
        installSkin();
    }
    virtual void installSkin() { m_log.push_back("Screen::installSkin"); }

    Log& m_log;
};

class AlertScreen : public Screen
{
public:
    AlertScreen(Log& log, QString title) : Screen(log), m_title(std::move(title)) {}

protected:
    void init() override
    {
        Screen::init();
        m_log.push_back("AlertScreen::init");
    }
    // Runs from the base's init, yet sees this class's initial field values.
    void installSkin() override
    {
        m_log.push_back(
            (QStringLiteral("AlertScreen::installSkin %1 %2").arg(m_title).arg(m_width)).toStdString());
    }

private:
    QString m_title;
    // The hook logs 400, which proves that this was set before the base's init ran.
    int m_width = 400;
};

TEST(MakeTest, InitRunsBaseFirstAndHooksReachTheMostDerivedOverride)
{
    Log log;
    const std::shared_ptr<AlertScreen> screen = make<AlertScreen>(log, QStringLiteral("提示"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(log, Log({"Screen::init", "AlertScreen::installSkin 提示 400", "AlertScreen::init"}));
}

class SelfAware : public Initializable, public std::enable_shared_from_this<SelfAware>
{
public:
    // Weak, so that the object does not keep itself alive.
    std::weak_ptr<SelfAware> selfSeenInInit;

protected:
    // shared_from_this throws if no shared_ptr owns the object yet.
    void init() override { selfSeenInInit = shared_from_this(); }
};

TEST(MakeTest, InitMayUseSharedFromThis)
{
    const auto object = make<SelfAware>();
    EXPECT_EQ(object->selfSeenInInit.lock(), object);
}

} // namespace
