// Started by ProcessStartBench: the floor, an empty Qt application with one window, which prints
// "painted <ms since main>" once the window's first paint has reached it and quits.

#include "ChildReport.h"

#include <QApplication>
#include <QWidget>

namespace {

class FirstPaint : public QWidget
{
public:
    explicit FirstPaint(const ChildReport& report) : m_report(report) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (m_seen)
            return;
        m_seen = true;
        m_report.sayAndQuit("painted");
    }

private:
    const ChildReport& m_report;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    const ChildReport report;
    QApplication application(argc, argv);
    FirstPaint window(report);
    window.resize(480, 800);
    window.show();
    return application.exec();
}
