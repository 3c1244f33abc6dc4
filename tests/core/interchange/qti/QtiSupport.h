// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>

#include "../MoodleXmlSupport.h"

// What the QTI package tests share: a package's entries, read with libzip
// apart from the writer, and the checks every package must pass.
namespace qti_test {

using moodle_test::Node;

// The entries of a zip archive by name; none when it is no archive.
inline std::map<QString, QByteArray> Unzip(const QByteArray& bytes) {
    std::map<QString, QByteArray> entries;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    zip_t* zip =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        if (source) zip_source_free(source);
        ADD_FAILURE() << "not a zip archive";
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(zip, i, 0, &stat) != 0) continue;
        QByteArray data(static_cast<qsizetype>(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(zip, i, 0);
        const zip_int64_t read = file ? zip_fread(file, data.data(), stat.size) : -1;
        if (file) zip_fclose(file);
        EXPECT_EQ(read, static_cast<zip_int64_t>(stat.size)) << stat.name;
        const QString name = QString::fromUtf8(stat.name);
        EXPECT_EQ(entries.count(name), 0u) << "entry twice: " << stat.name;
        entries[name] = data;
    }
    zip_close(zip);
    return entries;
}

// XML's NCName, as far as these packages use it: ASCII only.
inline bool IsNcName(const QString& name) {
    static const QRegularExpression kNcName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return kNcName.match(name).hasMatch();
}

// The namespace of a document's root element.
inline QString RootNamespace(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) return xml.namespaceUri().toString();
    }
    return {};
}

// Every descendant named `name`, in document order.
inline void Collect(const Node& node, const QString& name, std::vector<const Node*>& found) {
    for (const Node& child : node.children) {
        if (child.name == name) found.push_back(&child);
        Collect(child, name, found);
    }
}
inline std::vector<const Node*> All(const Node& node, const QString& name) {
    std::vector<const Node*> found;
    Collect(node, name, found);
    return found;
}
inline const Node* First(const Node& node, const QString& name) {
    const std::vector<const Node*> found = All(node, name);
    return found.empty() ? nullptr : found.front();
}

// The identifiers a document declares: each an NCName and none twice in its
// scope. An item opens a scope of its own; its identifier belongs to the
// outer one. QTI 2.1's rules name a declared variable by the same attribute.
inline void ExpectUniqueIdentifiers(const Node& node, QSet<QString>& scope, const QString& file) {
    static const QStringList kReferences = {QStringLiteral("variable"), QStringLiteral("correct"),
                                            QStringLiteral("setOutcomeValue")};
    for (const Node& child : node.children) {
        for (const QString& attribute : {QStringLiteral("identifier"), QStringLiteral("ident")}) {
            if (!child.attributes.contains(attribute) || kReferences.contains(child.name)) continue;
            const QString id = child.attributes.value(attribute);
            EXPECT_TRUE(IsNcName(id)) << file.toStdString() << ": " << id.toStdString();
            EXPECT_FALSE(scope.contains(id))
                << file.toStdString() << ": twice " << id.toStdString();
            scope.insert(id);
        }
        if (child.name == u"item" || child.name == u"assessmentItem") {
            QSet<QString> inner;
            ExpectUniqueIdentifiers(child, inner, file);
        } else {
            ExpectUniqueIdentifiers(child, scope, file);
        }
    }
}

// A resource of the manifest.
struct Resource {
    QString type;
    QString href;
    QStringList files;
    QStringList dependencies;
};

// The checks every package must pass: each XML file well-formed; every
// href of the manifest an entry, every entry but the manifest listed once;
// every identifier a unique NCName, every dependency a resource. Returns the
// manifest's resources by identifier.
inline std::map<QString, Resource> ExpectSoundPackage(const std::map<QString, QByteArray>& entries,
                                                      const QString& manifestNamespace) {
    std::map<QString, Resource> resources;
    const auto manifestEntry = entries.find(QStringLiteral("imsmanifest.xml"));
    if (manifestEntry == entries.end()) {
        ADD_FAILURE() << "no imsmanifest.xml";
        return resources;
    }
    QSet<QString> itemScope;  // the items' identifiers, across their files
    for (const auto& [name, bytes] : entries) {
        if (!name.endsWith(QStringLiteral(".xml"))) continue;
        const Node root = moodle_test::ParseXml(bytes);
        EXPECT_FALSE(root.name.isEmpty()) << "not well-formed: " << name.toStdString();
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
            << name.toStdString();
        QSet<QString> scope;
        if (root.name == u"assessmentItem") {
            const QString id = root.attributes.value(QStringLiteral("identifier"));
            EXPECT_TRUE(IsNcName(id)) << name.toStdString();
            EXPECT_FALSE(itemScope.contains(id)) << "item twice: " << id.toStdString();
            itemScope.insert(id);
        }
        ExpectUniqueIdentifiers(root, scope, name);
    }

    const QByteArray& manifestBytes = manifestEntry->second;
    EXPECT_EQ(RootNamespace(manifestBytes), manifestNamespace);
    const Node manifest = moodle_test::ParseXml(manifestBytes);
    EXPECT_EQ(manifest.name, QStringLiteral("manifest"));
    std::map<QString, int> listed;
    for (const Node* r : All(manifest, QStringLiteral("resource"))) {
        Resource resource;
        resource.type = r->attributes.value(QStringLiteral("type"));
        resource.href =
            QUrl::fromPercentEncoding(r->attributes.value(QStringLiteral("href")).toUtf8());
        for (const Node& child : r->children) {
            if (child.name == u"file") {
                const QString href = QUrl::fromPercentEncoding(
                    child.attributes.value(QStringLiteral("href")).toUtf8());
                resource.files << href;
                ++listed[href];
                EXPECT_EQ(entries.count(href), 1u) << "no entry for " << href.toStdString();
            } else if (child.name == u"dependency") {
                resource.dependencies << child.attributes.value(QStringLiteral("identifierref"));
            }
        }
        if (!resource.href.isEmpty()) {
            EXPECT_TRUE(resource.files.contains(resource.href)) << resource.href.toStdString();
        }
        resources[r->attributes.value(QStringLiteral("identifier"))] = resource;
    }
    for (const auto& [name, bytes] : entries) {
        if (name == u"imsmanifest.xml") continue;
        EXPECT_EQ(listed[name], 1) << "listed " << listed[name] << " times: " << name.toStdString();
    }
    for (const auto& [id, resource] : resources) {
        for (const QString& d : resource.dependencies) {
            EXPECT_EQ(resources.count(d), 1u) << id.toStdString() << " needs " << d.toStdString();
        }
    }
    return resources;
}

}  // namespace qti_test
