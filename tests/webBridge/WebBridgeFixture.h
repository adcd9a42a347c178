#pragma once

#include "platform/web/FakeWebView.h"
#include "support/FakeWebViews.h"
#include "support/HeadlessStageFixture.h"
#include "support/TempFolder.h"

#include <QString>

// A headless stage with an app folder (version 2.5), a documents folder and private storage of their
// own, fake web views, and the bridge's page folder preparation fresh for the desktop.
class WebBridgeFixture : public HeadlessStageFixture
{
public:
    // The location change by which the page script sends a message with this JSON text.
    static QString pageMessage(const QString& json);

protected:
    WebBridgeFixture();
    ~WebBridgeFixture() override;

    // The URL of a file under the folders' common root ("storage/wwwSource/planlist.html").
    QString url(const QString& relative) const;

    TempFolder m_root;
    FakeWebViews m_fakeWebViews;
};
