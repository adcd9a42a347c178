#pragma once

#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace platform {
class Bitmap;
class Shape;
} // namespace platform

namespace pub {

class LoadData;

// A box that loads one picture by address, clips it to the box and fits it in, one fifth of the free
// space from the left and the top. A failed load tries the fallback address once per address given;
// when that fails too, the error display shows and "ioError" is sent. "complete" follows a shown
// picture. Until the box holds a picture or a failure it is a grey placeholder, or the loading
// display once the box is sized.
class LoadBox : public platform::Container
{
public:
    explicit LoadBox(QString url = {}, std::shared_ptr<platform::DisplayObject> loadTip = nullptr,
                     std::shared_ptr<platform::DisplayObject> errTip = nullptr);
    ~LoadBox() override;

    // Starts loading the address, abandoning a load under way; an empty address does nothing.
    void setUrl(const QString& value);
    void setDefaultUrl(const QString& value) { _defaultUrl = value; }
    // Releases the current load; its picture goes.
    void clear();

    // The current load's size (0 until its picture came), else the box's.
    double width() const override;
    // Sizes the box and fits what it shows again.
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    // A tag of the owner's; the box does not read it.
    QString id;
    // Fits the whole picture inside the box instead of covering it.
    bool fullShow = false;

protected:
    void init() override;

private:
    void load(const QString& address);
    void onLoaded(const std::shared_ptr<platform::Bitmap>& picture);
    void onError();
    void fit();
    // Takes the object away when it is one of the box's children.
    void removeShown(const std::shared_ptr<platform::DisplayObject>& object);

    QString m_initialUrl;
    std::shared_ptr<platform::Shape> m_rect;
    // Receives the loaded picture.
    std::shared_ptr<platform::Container> loader;
    std::weak_ptr<LoadData> m_request;
    std::shared_ptr<platform::DisplayObject> _loadTip;
    std::shared_ptr<platform::DisplayObject> _errTip;
    std::shared_ptr<platform::DisplayObject> errSpr;
    QString _defaultUrl;
    bool isLoadDefault = false;
};

} // namespace pub
