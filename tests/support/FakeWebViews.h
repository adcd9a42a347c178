#pragma once

#include "platform/web/FakeWebView.h"

// While it lives, every web view the app makes is a FakeWebView.
class FakeWebViews
{
public:
    FakeWebViews();
    ~FakeWebViews();
    FakeWebViews(const FakeWebViews&) = delete;
    FakeWebViews& operator=(const FakeWebViews&) = delete;

    // The fake behind a view the app made while this lived.
    static platform::FakeWebView& of(platform::WebView& view);
};
