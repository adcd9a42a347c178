#pragma once

#include "_public/_net/GetCSS.h"
#include "app/data/DataEncrypt.h"
#include "app/data/GlobalFile.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/PageFixture.h"
#include "calendar/data/DataManage.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "platform/codec/ZipArchive.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>

// The category screens over the home page, with a new note file open (the default categories) in
// the test's documents folder.
class SortFixture : public PageFixture
{
protected:
    static inline const QString kFile = QStringLiteral("分类测试");

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        // The chooser's rows take their text format from it.
        QFile css(QStringLiteral(BRISLOOM_ASSETS_DIR "/face/default/phComponent.css"));
        ASSERT_TRUE(css.open(QIODevice::ReadOnly));
        pub::GetCSS::getInstance().styleSheet().parseCSS(QString::fromUtf8(css.readAll()));
        app::GlobalFile::getInstance().newFile(kFile);
        ASSERT_TRUE(app::GlobalFile::getInstance().currentFile());
    }

    static calendar::DataManage& model() { return calendar::DataManage::getInstance(); }

    // A category list in the file's own form, "cid" first, then "id title color icon" per item.
    static QStringList describe(const pugi::xml_node& list)
    {
        if (!list)
            return {QStringLiteral("no list")};
        QStringList out;
        out << QStringLiteral("cid ") + QString::fromUtf8(list.attribute("cid").value());
        for (const pugi::xml_node& item : list.children("item")) {
            QStringList attributes;
            for (const pugi::xml_attribute& attribute : item.attributes())
                attributes << QString::fromUtf8(attribute.name()) + "=" +
                                  QString::fromUtf8(attribute.value());
            out << attributes.join(' ');
        }
        return out;
    }
    static QStringList inModel()
    {
        const auto& list = model().sortXML();
        return describe(list ? list->document_element() : pugi::xml_node());
    }
    // The category list of the open file as it was last written to disk.
    QStringList onDisk() const
    {
        const auto bytes =
            docs.read(QStringLiteral("QxFile/") + app::GlobalFile::getInstance().currentFile()->name());
        if (!bytes)
            return {QStringLiteral("no file")};
        const auto zip =
            platform::ZipArchive::fromBytes(app::DataEncrypt().fileClear(*bytes).value_or(*bytes));
        const auto entry = zip ? zip->entry(app::QxfFileData::FN_SORT) : std::nullopt;
        if (!entry)
            return {QStringLiteral("no list")};
        pugi::xml_document list;
        if (!list.load_buffer(entry->constData(), size_t(entry->size())))
            return {QStringLiteral("unreadable")};
        return describe(list.document_element());
    }
    // Replaces the open file's categories, as opening another file does.
    static void useList(const char* markup)
    {
        auto list = std::make_shared<pugi::xml_document>();
        list->load_string(markup);
        model().setSortXML(std::move(list));
    }

    // The button of that index in the page's button row.
    static std::shared_ptr<platform::DisplayObject> rowButton(const platform::Container& page, int index)
    {
        for (const auto& child : page.children()) {
            if (const auto row = std::dynamic_pointer_cast<phone::ButtonGroud>(child))
                return row->getChildByName(QStringLiteral("btn") + QString::number(index));
        }
        return nullptr;
    }
    void tapButton(const platform::Container& page, int index)
    {
        const auto button = rowButton(page, index);
        ASSERT_TRUE(button) << "no button " << index;
        tapOn(*button);
    }
    static bool alerted(const QString& text)
    {
        const auto alert = phone::PhAlert::current();
        return alert && alert->isShown() && alert->tip() == text;
    }

    static inline const QStringList kDefaultList = {QStringLiteral("cid 2"),
                                                    QStringLiteral("id=0 color=12468143 title=工作 icon=作"),
                                                    QStringLiteral("id=1 color=9123652 title=生活 icon=生")};
};
