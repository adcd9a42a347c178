#include "app/data/GlobalFile.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/PassWordSet.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlParam.h"
#include "note_file_input.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

QString notePath;

// The ids of the notes in the model. The head is rewritten from its copy at each save, so a head
// that also carries the key of a note counts as one only until then.
QStringList noteIds()
{
    QStringList ids = calendar::DataManage::getInstance().dataObj.idPool();
    ids.removeAll(calendar::XmlParam::HEAD);
    return ids;
}

} // namespace

// The app's folders in a temp folder of this process, on the virtual clock, with the trace silenced.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brisloom-fuzz-XXXXXX"));
    platform::Folders::setDocumentsFolder(folder.filePath(QStringLiteral("docs")));
    platform::Folders::setStorageFolder(folder.filePath(QStringLiteral("storage")));
    platform::Clock::useVirtual();
    platform::setTraceSink([](const QString&) {});
    notePath = folder.filePath(QStringLiteral("docs/QxFile/fuzz.qxf"));
    return 0;
}

// Any file either opens, and then saves and opens again with the same notes, or is refused; a locked
// file waits for its password, which is turned down.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto entries = noteFileInput::entriesOf(bytes)) {
        auto archive = entries->toBytes();
        if (!archive)
            std::abort();
        bytes = *archive;
    }
    app::GlobalFile& global = app::GlobalFile::getInstance();
    if (global.openBytes(bytes, notePath)) {
        const QStringList notes = noteIds();
        calendar::DataManage::getInstance().packData();
        const auto saved = global.currentFile()->toZipBytes();
        if (!saved)
            std::abort();
        auto zip = platform::ZipArchive::fromBytes(*saved);
        if (!zip || !global.openZip(std::move(*zip), app::QxfFileData::create(notePath)) ||
            noteIds() != notes)
            std::abort();
    }
    if (const auto& window = app::OpenDialog::getInstance().pwWin(); window && window->isShown())
        window->cancel();
    return 0;
}
