/*
 * Keeps one table for the whole process from stage address to host widget; entries are weak, so a
 * widget destroyed while entered reads back as null.
 */
#include "platform/web/WebViewHost.h"

#include <QHash>

namespace platform {

namespace {

QHash<const Stage*, QPointer<QWidget>>& hosts()
{
    static QHash<const Stage*, QPointer<QWidget>> table;
    return table;
}

} // namespace

void WebViewHost::set(const Stage& stage, QWidget* widget)
{
    if (widget)
        hosts().insert(&stage, widget);
    else
        hosts().remove(&stage);
}

QWidget* WebViewHost::of(const Stage& stage)
{
    return hosts().value(&stage).data();
}

} // namespace platform
