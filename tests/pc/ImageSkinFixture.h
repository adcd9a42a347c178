#pragma once

#include "_public/_images/NinePicture.h"
#include "_public/_net/SkinLibraries.h"
#include "pc/BitmapDataPool.h"
#include "pc/SkinLoadEvent.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapData.h"
#include "support/HeadlessStageFixture.h"
#include "support/WaitFor.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

namespace imagetest {

// A headless stage, an install folder of its own whose image folder holds the pictures a test writes,
// an empty picture pool, and the trace and the pool's notifications caught.
class ImageSkinFixture : public HeadlessStageFixture
{
protected:
    ImageSkinFixture()
    {
        pc::BitmapDataPool::getInstance().clear();
        m_listening = pc::BitmapDataPool::getInstance().on<pc::SkinLoadEvent>(
            pc::SkinLoadEvent::LOAD_COMPLETE, [this](pc::SkinLoadEvent& event) { loadsEnded << event.id; });
    }
    ~ImageSkinFixture() override { pc::BitmapDataPool::getInstance().clear(); }

    // Into the image folder, "skin/default/img/".
    void writePicture(const QString& name, const platform::BitmapData& picture) const
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.image().save(&buffer, "PNG"));
        files.write(QStringLiteral("skin/default/img/") + name, png);
    }

    // Waits until the loads of these many pictures have ended.
    bool loadsEnd(qsizetype count)
    {
        return waitFor([&] { return loadsEnded.size() >= count; });
    }

    skintest::SkinLibraries files;
    platform::TraceCapture traces;
    // The names whose loads ended, in order.
    QStringList loadsEnded;

private:
    platform::ScopedConnection m_listening;
};

} // namespace imagetest
