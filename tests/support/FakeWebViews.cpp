/*
 * Sets a maker of fake views for its lifetime and clears it afterwards; of() downcasts a view and
 * throws std::logic_error when it is another kind.
 */
#include "support/FakeWebViews.h"

#include <memory>
#include <stdexcept>

FakeWebViews::FakeWebViews()
{
    platform::WebView::setMaker([] { return std::make_unique<platform::FakeWebView>(); });
}

FakeWebViews::~FakeWebViews()
{
    platform::WebView::setMaker({});
}

platform::FakeWebView& FakeWebViews::of(platform::WebView& view)
{
    auto* const fake = dynamic_cast<platform::FakeWebView*>(&view);
    if (!fake)
        throw std::logic_error("not a fake web view");
    return *fake;
}
