/*
 * Builds a map whose content depends on the note count alone, so repeated calls with one count
 * give equal input to whatever measures it.
 */
#pragma once

#include "platform/core/Value.h"

// A main data map as the note file holds it: the head record and `notes` note records of 14 short
// keys each, keyed by note id.
inline platform::Value mainDataMapSample(int notes)
{
    using platform::Value;
    Value map = Value::object();
    Value head = Value::object();
    head.set(QStringLiteral("ver"), 3);
    head.set(QStringLiteral("name"), QStringLiteral("我的记事本"));
    head.set(QStringLiteral("count"), notes);
    head.set(QStringLiteral("last"), Value::date(1767225600000.0));
    map.set(QStringLiteral("head"), head);
    for (int i = 0; i < notes; ++i) {
        // The "n" prefix keeps note keys apart from "head".
        const QString id = QStringLiteral("n%1").arg(i);
        Value note = Value::object();
        note.set(QStringLiteral("id"), id);
        note.set(QStringLiteral("n"), QStringLiteral("记事 %1").arg(i));
        // Computed in int, which holds up to i = 6,337,634.
        note.set(QStringLiteral("t"), 1767225600 + i * 60);
        // Texts repeat every 97 notes, so note 97 reads like note 0, while the titles above all
        // differ.
        note.set(QStringLiteral("c"), QStringLiteral("今天下午三点开会，带上资料 #%1").arg(i % 97));
        note.set(QStringLiteral("s"), i % 3);
        note.set(QStringLiteral("e"), i % 2 == 0);
        // Unpadded: i = 13 gives "2026-2-14". Days stop at 28, so every month has them.
        note.set(QStringLiteral("d"), QStringLiteral("2026-%1-%2").arg(1 + i % 12).arg(1 + i % 28));
        note.set(QStringLiteral("sort"), i);
        note.set(QStringLiteral("color"), QStringLiteral("#417A6B"));
        note.set(QStringLiteral("rp"), i % 5);
        note.set(QStringLiteral("f1"), QString());
        note.set(QStringLiteral("f2"), QStringLiteral("x%1").arg(i % 10));
        note.set(QStringLiteral("lk"), i % 7 == 0);
        note.set(QStringLiteral("sh"), 0);
        map.set(id, note);
    }
    return map;
}
