#pragma once

#include "platform/web/WebView.h"
#include "support/WaitFor.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

// The value of a script in a page of the real browser engine, the event loop running until it answers
// (a failure of the test when it never does within deadlineMs of real time).
inline QVariant pageValue(platform::WebView& view, const QString& script, int deadlineMs)
{
    std::optional<QVariant> result;
    view.runScript(script, [&](const QVariant& value) { result = value; });
    EXPECT_TRUE(waitFor([&] { return result.has_value(); }, deadlineMs)) << script.toStdString();
    return result.value_or(QVariant());
}
