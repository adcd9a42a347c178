#pragma once

// The notebook that the benchmarks of the started app open, and the sign that the start has opened it.

#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/model/LoadSkinProxy.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <QStringList>
#include <memory>

namespace bench {

constexpr int kNotes = 1000;
// 17 to 22 October 2026 hold no note, so a tap on the 22nd opens the editor.
constexpr int kFreeDay = 22;

// One note every day or so from 2025 to 2027, timed or all day, some over several days.
inline platform::Value thousandNotes()
{
    using platform::Date;
    static const QStringList titles{QStringLiteral("周会"), QStringLiteral("买菜"), QStringLiteral("读书"),
                                    QStringLiteral("拜访客户"), QStringLiteral("健身")};
    platform::Value map = calendar::XmlObj::createXML(QStringLiteral("bench"));
    int id = 0;
    for (int i = 0; id < kNotes; ++i) {
        Date start(2025, 0, 1 + i * 1095 / kNotes);
        if (start.fullYear() == 2026 && start.month() == 9 && start.date() >= kFreeDay - 5 &&
            start.date() <= kFreeDay)
            continue;
        Date end = start;
        if (i % 5 == 0) {
            end.setDate(start.date() + 1 + i % 3);
        } else if (i % 2 == 0) {
            start.setHours(8 + i % 10);
            end = start;
            end.setHours(start.hours() + 1);
        }
        ++id;
        platform::Value r = platform::Value::object();
        r.set(QStringLiteral("id"), QString::number(id));
        r.set(QStringLiteral("i"), id);
        r.set(QStringLiteral("t"), titles.at(i % titles.size()) + QString::number(id));
        r.set(QStringLiteral("s"), calendar::XmlObj::toDateString(start));
        r.set(QStringLiteral("e"), calendar::XmlObj::toDateString(end));
        r.set(QStringLiteral("col"), double(0x417A6B));
        r.set(QStringLiteral("so"), QString::number(i % 3));
        map.set(QString::number(id), r);
    }
    return map;
}

// The skins are in and the remembered note file is open.
inline bool noteFileOpen()
{
    const auto proxy = std::dynamic_pointer_cast<app::LoadSkinProxy>(
        app::ApplicationFacade::getInstance().retrieveProxy(app::LoadSkinProxy::NAME));
    return proxy && proxy->state() == app::LoadSkinProxy::State::Done &&
           !app::GlobalFile::getInstance().isOpening() && app::GlobalFile::getInstance().currentFile();
}

} // namespace bench
