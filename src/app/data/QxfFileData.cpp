/*
 * Moves a note file between its ZIP archive and the shared note model. openZip reads the main map,
 * checks its head, may stop to ask for a password, and then applyData fills the model and reports
 * the file as the open one. toZip goes the other way: it writes map, categories, version and share
 * record into the archive, and toZipBytes keeps the resulting bytes. The map, share record and
 * version are read from the archive when first needed and then held in the object, so replacing
 * the archive has to reset what was read from the old one.
 */
#include "app/data/QxfFileData.h"

#include "_public/_ui/ButtonId.h"
#include "_public/_utils/strUtil.h"
#include "app/AppContext.h"
#include "app/IAskUser.h"
#include "app/data/GlobalFile.h"
#include "app/data/cacheBag/NetData.h"
#include "app/data/cacheBag/SyncBag.h"
#include "app/model/data/DefaultData.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "calendar/config/Debug.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/data/XmlParam.h"
#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"
#include "platform/core/Date.h"
#include "platform/io/Paths.h"

#include <algorithm>
#include <limits>
#include <pugixml.hpp>
#include <vector>

namespace app {

using platform::Value;

namespace {

const QString FILEID = QStringLiteral("fileid");

// A whole XML document from an entry; none when it has no root element.
std::shared_ptr<pugi::xml_document> parseEntry(const QByteArray& bytes)
{
    // Binary data never counts as markup, even when its texts hold some.
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    // An AMF3 object starts with the marker 0x0A, which is also a newline, so the loop above steps
    // over it and the byte behind it decides.
    if (at == bytes.size() || bytes[at] != '<')
        return nullptr;
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default,
                          pugi::encoding_utf8) ||
        !doc->document_element())
        return nullptr;
    return doc;
}

// The values are all texts, which is why lockedHead also accepts the text "true".
Value attributesOf(const pugi::xml_node& element)
{
    Value record = Value::object();
    for (const pugi::xml_attribute& a : element.attributes())
        record.set(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
    return record;
}

// Files of an older version: the root's attributes are the head, each child element a note.
Value legacyMap(const pugi::xml_node& root)
{
    Value map = Value::object();
    map.set(calendar::XmlParam::HEAD, attributesOf(root));
    // A note without an id would sit under the empty key, which the saved form cannot hold, and
    // such notes would replace each other: each takes a number past the file's ids and its counter.
    std::vector<Value> unnamed;
    // A missing or non-numeric counter gives 0. With index 5, ids 3 and 9 and one note without an
    // id, highest ends at 9 and that note becomes 10.
    quint64 highest = QString::fromUtf8(root.attribute("index").value()).toULongLong();
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString id = QString::fromUtf8(child.attribute("id").value());
        if (id.isEmpty()) {
            unnamed.push_back(attributesOf(child));
            continue;
        }
        map.set(id, attributesOf(child));
        highest = std::max(highest, id.toULongLong());
    }
    // Runs after the whole file was seen, because a later note may hold a higher id than those
    // before it.
    for (Value& record : unnamed) {
        const QString id = QString::number(++highest);
        record.set(calendar::XmlParam::ID, id);
        map.set(id, record);
    }
    return map;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The file id of a map's head; a head without one gets a new time-stamp id.
QString headFileid(const Value& map)
{
    // The head shares its object with the map, so setting the id below changes the map itself.
    Value head = map.get(calendar::XmlParam::HEAD);
    if (head.isNullish())
        return {};
    const Value id = head.get(FILEID);
    if (!id.isNullish() && !id.toString().isEmpty())
        return id.toString();
    const QString made = pub::strUtil::getNowStr();
    head.set(FILEID, made);
    // The model's head copy is what the next save writes: it must carry the id too.
    calendar::DataManage& model = calendar::DataManage::getInstance();
    if (model.mainData() == map)
        model.headData.fileid = made;
    return made;
}

// A file counts as locked when it has a password and openLock is on as well; a password alone does
// not lock it.
bool lockedHead(const Value& head)
{
    const Value pw = head.get(QStringLiteral("pw"));
    if (pw.isNullish() || pw.toString().isEmpty())
        return false;
    const Value lock = head.get(QStringLiteral("openLock"));
    return (lock.isBool() && lock.toBoolean()) ||
           (lock.isString() && lock.stringValue() == QStringLiteral("true"));
}

} // namespace

std::shared_ptr<QxfFileData> QxfFileData::create(const QString& file)
{
    // The constructor is private, which rules out make_shared; the shared_ptr must exist before
    // shared_from_this or weak_from_this is used.
    std::shared_ptr<QxfFileData> data(new QxfFileData());
    if (!file.isEmpty() && file != QStringLiteral("null"))
        data->setPath(file);
    else
        data->setName(NEW_NAME + QString::number(AppContext::instance().createID()++) + FILE_PRIVATE);
    return data;
}

QxfFileData::~QxfFileData() = default;

// Reads the counter without advancing it; create() takes a number and raises it.
quint32 QxfFileData::createID()
{
    return AppContext::instance().createID();
}

qint64 QxfFileData::getVKey(const QString& version)
{
    return version.section(VERSION_DIS, 0, 0).toLongLong();
}

void QxfFileData::setName(const QString& name)
{
    _name = name;
    // The comparison with FILE_SHARE is case-sensitive, so only a name ending in exactly ".qxs"
    // makes a shared file.
    _fileSort = name.right(4);
}

void QxfFileData::setPath(const QString& path)
{
    _path = platform::Paths::fromFileUrl(path).value_or(path);
    // Both separators are looked for, and the later one wins. Without any, cut is -1 and the whole
    // path becomes the name.
    const qsizetype cut = std::max(_path.lastIndexOf(QLatin1Char('/')), _path.lastIndexOf(QLatin1Char('\\')));
    setName(_path.mid(cut + 1));
}

QString QxfFileData::fileName() const
{
    return _name.contains(QLatin1Char('.')) ? _name.left(_name.size() - 4) : _name;
}

QString QxfFileData::iconName() const
{
    return isShareFile() ? QStringLiteral("file_share16") : QStringLiteral("file_icon16");
}

void QxfFileData::setZipFile(platform::ZipArchive zip)
{
    _zipFile = std::move(zip);
    // A map read from the archive before belongs to that archive.
    _mainData = Value();
}

// The "file.xml" entry holds either XML of the old form or an AMF3 object, so markup is tried
// first. A failed read is not remembered, and the next call tries again.
Value QxfFileData::mainXml()
{
    if (!_mainData.isNullish())
        return _mainData;
    const auto bytes = _zipFile ? _zipFile->entry(FN_DATA) : std::nullopt;
    if (!bytes)
        return Value::null();
    if (const auto legacy = parseEntry(*bytes)) {
        _mainData = legacyMap(legacy->document_element());
        return _mainData;
    }
    auto map = platform::Amf3Reader::read(*bytes);
    if (!map || !map->isObject())
        return Value::null();
    _mainData = *map;
    return _mainData;
}

// Parsed anew at each call, so the caller gets a document of its own.
std::shared_ptr<pugi::xml_document> QxfFileData::sortXml() const
{
    const auto bytes = _zipFile ? _zipFile->entry(FN_SORT) : std::nullopt;
    return bytes ? parseEntry(*bytes) : nullptr;
}

std::shared_ptr<NetData> QxfFileData::shareData()
{
    // A record already held takes precedence over the "user.txt" entry, also after setZipFile
    // brought another archive.
    if (_shareData)
        return _shareData;
    const auto bytes = _zipFile ? _zipFile->entry(FN_USER) : std::nullopt;
    if (const auto doc = bytes ? parseEntry(*bytes) : nullptr)
        _shareData = std::make_shared<NetData>(doc->document_element());
    return _shareData;
}

void QxfFileData::setShareData(std::shared_ptr<NetData> data)
{
    _shareData = std::move(data);
}

QStringList QxfFileData::shareUser()
{
    const auto share = shareData();
    return share ? share->users.split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
}

bool QxfFileData::includeUser(const QString& id)
{
    // Compares whole list items, so "12" does not match a user "123".
    return shareUser().contains(id);
}

std::shared_ptr<SyncBag> QxfFileData::cacheBag()
{
    if (!_cacheBag) {
        const GlobalFile& global = GlobalFile::getInstance();
        // The helper gets a weak pointer to the file; a shared one would make the two keep each
        // other alive.
        _cacheBag =
            std::make_shared<SyncBag>(weak_from_this(), global.shareLoadPath(), global.shareSenPath());
    }
    return _cacheBag;
}

// Not a pure read: when the head has no id, headFileid makes one and stores it there.
QString QxfFileData::fileid()
{
    const Value map = mainXml();
    if (map.isNullish()) {
        calendar::Debug::traced({QStringLiteral("文件出错")});
        return {};
    }
    return headFileid(map);
}

platform::ZipArchive& QxfFileData::toZip(Value fileXml, std::shared_ptr<pugi::xml_document> sortXml)
{
    calendar::DataManage& model = calendar::DataManage::getInstance();
    if (fileXml.isNullish())
        fileXml = model.mainData();
    if (!sortXml)
        sortXml = model.sortXML();
    // An existing archive is kept, so entries that are not rewritten below stay in it.
    if (!_zipFile)
        _zipFile.emplace();
    // Made before the map is written, so that the first save stores the id its share record takes.
    headFileid(fileXml);
    writeEntry(FN_DATA, platform::Amf3Writer::write(fileXml));
    // The test asks the model, not the argument. It also ensures that sortXml is not null here,
    // since it was either given or taken from the model.
    if (model.sortXML())
        writeEntry(FN_SORT, calendar::DataManage::sortXMLText(*sortXml).toUtf8());
    // Comes after the map is written, because a new share record takes its id through fileid(),
    // which may read that entry back.
    toShareZip();
    return *_zipFile;
}

platform::ZipArchive& QxfFileData::newZip()
{
    return toZip(calendar::XmlObj::createXML(), DefaultData::sortMode());
}

void QxfFileData::toShareZip()
{
    // Saving does not raise the counter: it writes shareVersion once if set, else the current
    // version. An archive without "v.txt" gives an empty one, and refreshVer then starts it at 1.
    QString ver = shareVersion.isEmpty() ? getVersion() : shareVersion;
    shareVersion.clear();
    version = ver;
    if (version.isEmpty())
        refreshVer();
    writeEntry(FN_VER, version.toUtf8());
    if (!shareData()) {
        auto share = std::make_shared<NetData>();
        share->fileName = _name;
        share->saveName = _name;
        const User& user = User::getInstance();
        // userData() is used only once isInto() holds; otherwise admin stays as NetData made it.
        if (user.isInto())
            share->admin = user.userData()->usernum;
        share->id = fileid();
        _shareData = share;
    }
    writeEntry(FN_USER, _shareData->toXMLString().toUtf8());
}

std::optional<QByteArray> QxfFileData::toZipBytes()
{
    QString error;
    auto bytes = toZip().toBytes(&error);
    // On failure the bytes of the last successful save stay in savedZipBytes.
    if (!bytes) {
        calendar::Debug::traced({error});
        return std::nullopt;
    }
    _savedZipBytes = bytes;
    return bytes;
}

QString QxfFileData::getVersion()
{
    if (version.isEmpty()) {
        if (_zipFile)
            version = QString::fromUtf8(_zipFile->entry(FN_VER).value_or(QByteArray()));
        else
            refreshVer();
    }
    return version;
}

void QxfFileData::refreshVer()
{
    const platform::Date now;
    // Counts from the version field, not from the archive, so an empty field gives 1.
    // "4--2024-01-05 08:03:09" becomes "5--" and the present time.
    const qint64 counter = getVKey(version);
    // Only a made-up file gets that far; it stays at the top rather than overflow.
    const qint64 next = counter < std::numeric_limits<qint64>::max() ? counter + 1 : counter;
    version = QString::number(next) + VERSION_DIS + QString::number(now.fullYear()) + QLatin1Char('-') +
              twoDigits(now.month() + 1) + QLatin1Char('-') + twoDigits(now.date()) + QLatin1Char(' ') +
              twoDigits(now.hours()) + QLatin1Char(':') + twoDigits(now.minutes()) + QLatin1Char(':') +
              twoDigits(now.seconds());
}

void QxfFileData::rebackVersion()
{
    // Holds today's version against later raises: if it is 5 now and refreshVer makes it 6, the
    // next save still writes 5 and sets version back to it.
    if (isShareFile())
        shareVersion = getVersion();
}

QString QxfFileData::getSynDate()
{
    const QString ver = getVersion();
    // The date has single hyphens, so the first "--" is the separator: "5--2024-01-05 08:03:09"
    // gives "2024-01-05 08:03:09".
    const qsizetype at = ver.indexOf(VERSION_DIS);
    return at < 0 ? QString() : ver.mid(at + VERSION_DIS.size());
}

bool QxfFileData::openZip(std::optional<platform::ZipArchive> zip, IsLoad isLoad)
{
    // Forgets the old version so that getVersion below reads the "v.txt" of the archive being
    // opened.
    version.clear();
    if (zip)
        setZipFile(std::move(*zip));
    const Value map = mainXml();
    if (map.isNullish()) {
        alert(DAMAGED_TIP);
        return false;
    }
    const Value head = map.get(calendar::XmlParam::HEAD);
    if (head.isNullish() || head.toString().isEmpty()) {
        alert(NO_HEAD_TIP);
        return false;
    }
    if (isLoad == IsLoad::Yes && lockedHead(head)) {
        _asksPassword = true;
        // The window holds the file until the right password is typed.
        IAskUser::current().askPassword(
            head.get(QStringLiteral("pw")).toString(),
            [self = shared_from_this()](const pub::Answer& answer) { self->onPassword(answer); });
        // The model has not been touched yet; onPassword does the remaining steps once the
        // password is accepted.
        return false;
    }
    applyData();
    // Fills the version field now, so that a later refreshVer counts on from the archive's number
    // instead of from 0.
    getVersion();
    return true;
}

void QxfFileData::onPassword(const pub::Answer& answer)
{
    if (answer.chose(pub::ButtonId::ENTER)) {
        _asksPassword = false;
        applyData();
        getVersion();
        return;
    }
    // Another file asks now. Otherwise the file stays shut, and changes need a file to go to.
    if (answer.end == pub::Answer::End::Replaced)
        return;
    GlobalFile& global = GlobalFile::getInstance();
    if (!global.currentFile())
        global.openDefault(_path);
}

void QxfFileData::applyData()
{
    calendar::DataManage& model = calendar::DataManage::getInstance();
    model.setSortXML(sortXml());
    model.setMainData(mainXml());
    // Runs after setMainData so that an id made here also reaches the model's head copy, which
    // headFileid updates only for the model's own map.
    if (const auto share = shareData())
        share->id = fileid();
    // Comes last, when the model already holds this file's categories and notes.
    GlobalFile::getInstance().opening(shared_from_this());
}

void QxfFileData::dispose()
{
    // Others may still hold the pointer cacheBag() returned, so the helper is told to end rather
    // than left to its destructor.
    if (_cacheBag) {
        _cacheBag->dispose();
        _cacheBag.reset();
    }
}

void QxfFileData::abandonSync()
{
    // Unlike dispose, this keeps the helper for later use, and does nothing when none was made.
    if (_cacheBag)
        _cacheBag->abandon();
}

void QxfFileData::writeEntry(const QString& name, const QByteArray& bytes)
{
    // Needs an archive to exist, which toZip makes before its first write.
    _zipFile->prependEntry(name, bytes);
}

void QxfFileData::alert(const QString& what) const
{
    IAskUser::current().alert(fileName() + _fileSort + what);
}

} // namespace app
