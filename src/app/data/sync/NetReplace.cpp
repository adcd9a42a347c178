#include "app/data/sync/NetReplace.h"

#include "_public/_net/LoadData.h"
#include "_public/_ui/ButtonId.h"
#include "_public/_utils/ArrayUtil.h"
#include "app/AppContext.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/events/CheckUpdateEvent.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EventDispatch.h"

#include <QSet>

namespace app {

using calendar::DataManage;
using calendar::XmlObj;
using platform::Value;
using pub::ButtonId;

// What one decision keeps: its callbacks may come after another decision began.
struct NetReplace::Decision
{
    Answer answer;
    std::weak_ptr<QxfFileData> localFile;
    QString path;
    QString netData;
    QString selId;
    bool merged = false;

    void reply(std::shared_ptr<QxfFileData> file = {}, const QString& version = {}, const QString& errorType = {})
    {
        answer(std::move(file), version, errorType);
    }

    // The file the decision is for, while it is still the open one.
    std::shared_ptr<QxfFileData> openLocalFile() const
    {
        const auto file = localFile.lock();
        return file && file == GlobalFile::getInstance().currentFile() ? file : nullptr;
    }
};

namespace {

// Two records are the same note when both exist and agree, loosely, in edit order, title, content,
// start, end and category.
bool sameNote(const Value& a, const Value& b)
{
    if (a.isNullish() || b.isNullish())
        return false;
    static const QString keys[] = {QStringLiteral("i"), QStringLiteral("t"), QStringLiteral("m"),
                                   QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("so")};
    Value left = Value::array();
    Value right = Value::array();
    for (const QString& key : keys) {
        left.push(a.get(key));
        right.push(b.get(key));
    }
    return pub::ArrayUtil::some(left, right);
}

bool startsWithXml(const QByteArray& bytes)
{
    return bytes.startsWith("<xml");
}

} // namespace

NetReplace& NetReplace::getInstance()
{
    return AppContext::instance().get<NetReplace>();
}

void NetReplace::replaceData(std::weak_ptr<QxfFileData> localFile, const QString& path, const QString& netDate,
                             const QString& localDate, const QString& synTime)
{
    auto decision = std::make_shared<Decision>();
    decision->answer = callComplete;
    decision->localFile = std::move(localFile);
    decision->path = path;
    decision->netData = netDate;

    // Never synchronised, yet the server holds a copy: whatever the versions say, only the user may
    // pick one of the two (a file without "v.txt" has no version to compare).
    if (synTime.isEmpty() || (synTime != netDate && synTime != localDate)) {
        IAskUser::current().alert(QStringLiteral("版本冲突，请选择需要保留的版本"),
                                  QStringLiteral("操作提示"),
                                  {{QStringLiteral("保留本地"), ButtonId::LOCAL},
                                   {QStringLiteral("保留云端"), ButtonId::NET},
                                   {QStringLiteral("手动处理"), ButtonId::USER}},
                                  platform::Callback<void(const pub::Answer&)>(
                                      this, [this, decision](const pub::Answer& answer) {
                                          // Closed without a choice, or another question in its place.
                                          if (answer.end != pub::Answer::End::Chosen) {
                                              decision->reply({}, {}, LOAD_ERR);
                                              return;
                                          }
                                          decision->selId = answer.button;
                                          if (answer.button == ButtonId::LOCAL)
                                              decision->reply();
                                          else
                                              download(decision);
                                      }));
        return;
    }
    if (QxfFileData::getVKey(netDate) > QxfFileData::getVKey(localDate)) {
        download(decision);
        return;
    }
    decision->reply();
}

void NetReplace::download(const std::shared_ptr<Decision>& decision)
{
    pub::LoadData::getInstance()->loadByteArray(
        decision->path,
        platform::Callback<void(platform::ByteBuffer)>(
            this,
            [this, decision](const platform::ByteBuffer& bytes) { onDownloaded(decision, bytes.data()); }),
        [decision] {
            if (decision->openLocalFile())
                IAskUser::current().alert(QStringLiteral("数据加载失败"));
            decision->reply({}, {}, LOAD_ERR);
        },
        platform::ByteBuffer::Endian::Little);
}

void NetReplace::onDownloaded(const std::shared_ptr<Decision>& decision, const QByteArray& bytes)
{
    const auto localFile = decision->openLocalFile();
    // The user went on to another file meanwhile: the copy is not for the file open now.
    if (!localFile) {
        decision->reply({}, {}, LOAD_ERR);
        return;
    }
    if (startsWithXml(bytes)) {
        decision->reply({}, {}, DATA_ERR);
        return;
    }
    // The copy arrived but cannot be read: the user is told of a damaged file, as an open would.
    const auto damaged = [&] {
        localFile->showDamaged();
        decision->reply({}, {}, LOAD_ERR);
    };
    const auto netFile = GlobalSet::byteToFileData(bytes, localFile->path());
    if (!netFile) {
        damaged();
        return;
    }
    if (decision->selId != ButtonId::USER) {
        decision->reply(netFile, decision->netData);
        return;
    }
    const Value netMap = netFile->mainXml();
    if (!netMap.isObject()) {
        damaged();
        return;
    }
    startMerge(decision, netMap);
}

void NetReplace::startMerge(const std::shared_ptr<Decision>& decision, const Value& netMap)
{
    const Value& localMap = DataManage::getInstance().mainData();
    QSet<QString> localDel;
    for (const QString& id : localMap.keys()) {
        const Value local = localMap.get(id);
        if (DataManage::isItemData(local) && sameNote(local, netMap.get(id)))
            localDel.insert(id);
    }
    // Entries that are no notes (the head) are kept aside the same way when they agree.
    const QStringList netIds = netMap.keys();
    for (const QString& id : netIds) {
        const Value net = netMap.get(id);
        if (!localDel.contains(id) && !net.isNullish() && sameNote(localMap.get(id), net))
            localDel.insert(id);
    }
    // The server map less what is the same on both sides, made anew: removing one by one from a
    // large map costs a pass over it for each entry.
    Value netRest = Value::object();
    for (const QString& id : netIds) {
        if (!localDel.contains(id))
            netRest.set(id, netMap.get(id));
    }
    _merging = decision;
    IAskUser::current().openMerge(
        localMap, netRest, localDel,
        platform::Callback<void(const pub::Answer&, const IAskUser::Merge&)>(
            this, [this, decision](const pub::Answer& answer, const IAskUser::Merge& merge) {
                onMerge(decision, answer, merge);
            }));
}

void NetReplace::onMerge(const std::shared_ptr<Decision>& decision, const pub::Answer& answer,
                         const IAskUser::Merge& merge)
{
    if (answer.chose(ButtonId::ENTER))
        replaceSave(merge.netAry, merge.localAry);
    else if (answer.chose(ButtonId::BACK))
        calendar::EventDispatch::getInstance().dispatchEvent(
            CheckUpdateEvent(CheckUpdateEvent::ERROR, false));
    if (_merging == decision)
        _merging.reset();
    if (!decision->merged)
        decision->reply({}, {}, LOAD_ERR);
}

void NetReplace::replaceSave(const Notes& netAry, const Notes& localAry)
{
    DataManage& model = DataManage::getInstance();
    for (const auto& note : localAry)
        model.delData(note);
    // A fresh id may be taken neither by a note of the file nor by another server note still to come.
    QSet<QString> netIds;
    for (const auto& note : netAry)
        netIds.insert(note->id);
    for (const auto& note : netAry) {
        if (DataManage::isItemData(model.mainData().get(note->id))) {
            QString fresh;
            do {
                fresh = QString::number(XmlObj::getIndex());
            } while (netIds.contains(fresh));
            note->id = fresh;
        }
        note->status = XmlObj::ADD;
        model.changeData(note, DataManage::Refresh::No);
    }
    calendar::EventDispatch::getInstance().dispatchEvent(calendar::ControlEvent(calendar::ControlEvent::GRID_SHOW_END));
    if (_merging) {
        _merging->merged = true;
        _merging->reply();
    }
}

} // namespace app
