#pragma once

#include "platform/core/DelayedCall.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"
#include "webBridge/media/PontivelExternal.h"

#include <QSet>
#include <QString>
#include <memory>

namespace platform {
class Bitmap;
}

namespace webBridge {

class Pontivel;

// One local page of the page folder in a native web view: the part of the bridge the app uses. At its
// first addition to the stage it prepares the page folder and loads the page, still detached; once the
// page reports ready it shows the view in its place and sends "complete". The app calls the page's
// global functions with callWeb; the page calls the app's "CalledApp", which ends in "select"
// clickWait ms later. While another view must show above the native one, hide() freezes the page into
// a snapshot (or just hides it) and show() brings it back.
//
// A page that fails to load, or does not report ready within 10 s, ends in "error" instead (a late
// ready still shows it). "CalledApp" takes only the request for the next batch or the uid of a row of
// the list on show; anything else a page sends is ignored.
class WebStageView : public platform::Container
{
public:
    // The web view settings, in pixels: the native view's view port, the snapshot's display size, and
    // the page's path under the working folder.
    struct Settings
    {
        int htmlWid = 0;
        int htmlHid = 0;
        int bitWid = 0;
        int bitHid = 0;
        QString htmlUrl;
    };

    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString LOAD_ERROR = QStringLiteral("error");
    // The list page's functions: the first batch of a list, and each further batch.
    static inline const QString CALL_JS_FUNCTION = QStringLiteral("callJSFunction");
    static inline const QString CALL_JS_FUNCTION_NEW = QStringLiteral("callJSFunctionNew");
    // What the list page sends to ask for the next batch.
    static inline const QString NEXT_BATCH = QStringLiteral("1000000");
    static constexpr int kReadyTimeoutMs = 10000;

    explicit WebStageView(Settings settings);
    ~WebStageView() override;

    // None until the page folder has been prepared.
    const std::shared_ptr<Pontivel>& view() const { return _view; }

    // Calls the page's global function with the one value; returnFun, when given, gets its result.
    // Nothing before the view exists. The rows of list page batches become the rows the page may name.
    void callWeb(const QString& callFun, const platform::Value& value,
                 PontivelExternal::Callback returnFun = {});
    // What the page calls by the name "CalledApp".
    void CalledApp(const platform::Value& data);

    // With useBitmap a snapshot stands in for the page, else the page is only hidden.
    void hide(bool useBitmap = true);
    // The live page again; an earlier snapshot goes at the next frame.
    void show();
    void showBitmap();

    int clickWait() const { return _clickWait; }
    void setClickWait(int ms) { _clickWait = ms; }
    // The text of the last "select".
    const QString& dataSelect() const { return _dataSelect; }
    // dataSelect with its URL escapes decoded.
    QString select() const;

    // A page text for the list page: "&", "<" and ">" as entities, quotes as "&ldquo;" and "&lsquo;",
    // line breaks removed. The list page turns the entities back into text.
    static QString replaceStr(const QString& value);

protected:
    void init() override;

private:
    void onAddedToStage(platform::Event& event);
    void onDiskParsed(platform::Event& event);
    void onDeviceReady(platform::Event& event);
    void onLoadError(platform::Event& event);
    void onEnterFrame(platform::Event& event);
    void fail(const QString& why);
    void removeSnapshot();
    // Whether the page may name the text: the next-batch request or a row of the list on show.
    bool accepts(const platform::Value& data) const;

    Settings m_settings;
    std::shared_ptr<Pontivel> _view;
    std::shared_ptr<platform::Bitmap> m_snapshot;
    int _clickWait = 100;
    QString _dataSelect;
    QSet<int> m_rows;
    platform::DelayedCall m_readyTimeout;
    bool m_failed = false;
};

} // namespace webBridge
