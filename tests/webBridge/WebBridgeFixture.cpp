/*
 * Gives each test its own app, documents and storage folders under one temporary root, with page
 * folder preparation reset to the desktop, and undoes both afterwards.
 */
#include "webBridge/WebBridgeFixture.h"

#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "webBridge/media/PontivelDisk.h"
#include "webBridge/utils/Base64.h"

WebBridgeFixture::WebBridgeFixture()
{
    platform::Folders::setInstallFolder(m_root.filePath(QStringLiteral("app")));
    platform::Folders::setDocumentsFolder(m_root.filePath(QStringLiteral("docs")));
    platform::Folders::setStorageFolder(m_root.filePath(QStringLiteral("storage")));
    m_root.write(QStringLiteral("app/app.xml"), R"(<?xml version="1.0" encoding="utf-8"?>
<application xmlns="urn:brisloom:app"><versionNumber>2.5.0</versionNumber></application>)");
    webBridge::PontivelDisk::resetForTests(webBridge::PontivelDisk::Platform::Desktop);
}

WebBridgeFixture::~WebBridgeFixture()
{
    webBridge::PontivelDisk::resetForTests();
    platform::Folders::reset();
}

QString WebBridgeFixture::pageMessage(const QString& json)
{
    // The prefix is written out for the desktop platform chosen in the constructor; the iPhone
    // platform sends with another protocol, so these messages would not suit it.
    return QStringLiteral("tuoba:[PNTData]") + webBridge::Base64::encodeString(json);
}

QString WebBridgeFixture::url(const QString& relative) const
{
    return platform::Paths::toFileUrl(m_root.filePath(relative));
}
