// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <vector>

// Zip files for tests, made with libzip: packages as learning platforms write
// them, and hostile ones (names that climb out, links, bombs).
namespace zipfiles {

struct Entry {
    QString name;
    QByteArray bytes;
    bool link = false;    // stored as a Unix symbolic link to `bytes`
    bool stored = false;  // kept as it is rather than deflated
};

// The zip file of the entries, in their order, names exactly as given.
inline QByteArray Make(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer);
    for (const Entry& e : entries) {
        zip_source_t* data = zip_source_buffer(archive, e.bytes.constData(),
                                               static_cast<zip_uint64_t>(e.bytes.size()), 0);
        const zip_int64_t index =
            zip_file_add(archive, e.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            continue;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (e.stored) zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
        if (e.link) {
            zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    QByteArray out;
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        out.resize(static_cast<qsizetype>(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(out.size()));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

// A content package: its manifest names each file as a resource of `type`.
inline QByteArray Package(const std::vector<Entry>& files,
                          const QString& type = QStringLiteral("imsqti_item_xmlv2p1")) {
    QString manifest = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" identifier=\"m\">\n"
        "<organizations/><resources>\n");
    int n = 0;
    for (const Entry& f : files) {
        manifest += QStringLiteral(
                        "<resource identifier=\"r%1\" type=\"%2\" href=\"%3\">"
                        "<file href=\"%3\"/></resource>\n")
                        .arg(++n)
                        .arg(type, f.name.toHtmlEscaped());
    }
    manifest += QStringLiteral("</resources></manifest>\n");
    std::vector<Entry> all{{QStringLiteral("imsmanifest.xml"), manifest.toUtf8()}};
    all.insert(all.end(), files.begin(), files.end());
    return Make(all);
}

}  // namespace zipfiles
