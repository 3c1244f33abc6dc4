// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the files of a QTI source, a package or one XML file: the files its
// manifest or a test names, each by its root given to the reader of its
// version (Qti12Reader, Qti21Reader).

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"
#include "core/interchange/qti/Qti.h"
#include "core/interchange/qti/Qti12Reader.h"
#include "core/interchange/qti/Qti21Reader.h"
#include "core/interchange/qti/Source.h"
#include "core/interchange/xml/XmlTree.h"

namespace interchange::qti {

using namespace bank;
using package::PackageLimits;
using package::ZipPackage;

namespace {

// Reads the files of one source, a package or a bare file, into `parsed`.
class Files : public Source {
  public:
    explicit Files(Parsed& parsed) : Source(parsed) {}

    void readPackage(const QByteArray& bytes, const PackageLimits& limits) {
        QString error;
        package_ = ZipPackage::open(bytes, &error, limits);
        if (!package_) return fail(error);
        if (package_->unsafeEntries() > 0) {
            parsed_.notes.push_back(
                {0, QCoreApplication::translate("Interchange",
                                                "%n package entry(s) left out: names that leave "
                                                "the package, or links",
                                                nullptr, package_->unsafeEntries())});
        }
        static const QString kManifest = QStringLiteral("imsmanifest.xml");
        QStringList files;
        if (package_->contains(kManifest)) {
            const std::optional<QByteArray> manifest = read(kManifest);
            if (!manifest) return;
            files = manifestFiles(*manifest);
            if (!failure().isEmpty()) return;
        } else {
            // Without a manifest, every XML file is looked at, in name order.
            for (const QString& name : package_->names()) {
                if (name.endsWith(QLatin1StringView(".xml"), Qt::CaseInsensitive)) files << name;
            }
            files.sort();
        }
        for (const QString& file : files) {
            if (!failure().isEmpty()) return;
            readPackageFile(file, false);
        }
        // A manifest may list the items before the test that places them.
        for (Question& q : parsed_.questions) {
            if (q.topic.isEmpty()) q.topic = topicOfFile_.value(q.file);
        }
        if (failure().isEmpty() && parsed_.questions.empty() && parsed_.skipped == 0) {
            parsed_.notes.push_back({0, QCoreApplication::translate(
                                            "Interchange", "The package holds no QTI questions")});
        }
    }

    // A file on its own: QTI, or a note that it is not.
    void readBareFile(const QByteArray& bytes) { readXml(QString(), bytes, true); }

  private:
    // The QTI files a manifest names: the files of its resources whose type
    // names QTI (or, as D2L writes them, whose material type is given), in
    // the manifest's order.
    QStringList manifestFiles(const QByteArray& manifest) {
        QStringList files;
        QSet<QString> named;
        QXmlStreamReader xml(manifest);
        bool inQtiResource = false;
        const auto add = [&files, &named](QString href) {
            if (href.contains(u'%')) href = QUrl::fromPercentEncoding(href.toUtf8());
            const QString name = ZipPackage::resolve(QString(), href);
            // Resources list their pictures too; QTI is in XML files, which
            // Blackboard names .dat.
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix != u"xml" && suffix != u"dat" && suffix != u"qti") return;
            if (name.isEmpty() || named.contains(name)) return;
            named.insert(name);
            files << name;
        };
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement && xml.name() == u"resource") {
                const QXmlStreamAttributes a = xml.attributes();
                inQtiResource = a.value(QLatin1StringView("type"))
                                    .contains(QLatin1StringView("qti"), Qt::CaseInsensitive) ||
                                a.hasAttribute(QLatin1StringView("material_type"));
                if (!inQtiResource) continue;
                for (const QXmlStreamAttribute& attribute : a) {
                    // href, and Blackboard's bb:file.
                    if (attribute.name() == u"href" || attribute.name() == u"file")
                        add(attribute.value().toString());
                }
            } else if (token == QXmlStreamReader::StartElement && inQtiResource &&
                       xml.name() == u"file") {
                add(xml.attributes().value(QLatin1StringView("href")).toString());
            } else if (token == QXmlStreamReader::EndElement && xml.name() == u"resource") {
                inQtiResource = false;
            }
        }
        if (xml.hasError()) {
            fail(QCoreApplication::translate("Interchange",
                                             "The XML is not well-formed: %1, line %2: %3")
                     .arg(QStringLiteral("imsmanifest.xml"), QString::number(xml.lineNumber()),
                          xml.errorString()));
        }
        return files;
    }

    // A file named by the manifest or a test; files already read are not
    // read again.
    void readPackageFile(const QString& name, bool fromTest) {
        if (done_.contains(name)) return;
        done_.insert(name);
        if (!package_->contains(name)) {
            parsed_.notes.push_back(
                {0, fromTest
                        ? QCoreApplication::translate(
                              "Interchange", "The test names %1, which is not in the package")
                              .arg(name)
                        : QCoreApplication::translate(
                              "Interchange", "The manifest names %1, which is not in the package")
                              .arg(name)});
            return;
        }
        const std::optional<QByteArray> bytes = read(name);
        if (!bytes) return;
        readXml(name, *bytes, false);
    }

    void readXml(const QString& file, const QByteArray& bytes, bool bare) {
        // One reader for each level (a test's items are read while the test
        // is open), made once: making one costs as much as reading an item.
        if (readers_.size() <= nesting_) readers_.push_back(std::make_unique<QXmlStreamReader>());
        QXmlStreamReader& xml = *readers_[nesting_];
        struct Nesting {
            std::size_t& level;
            explicit Nesting(std::size_t& l) : level(l) { ++level; }
            ~Nesting() { --level; }
        } nesting(nesting_);
        xml::startReading(xml, bytes);
        while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        }
        if (xml.tokenType() == QXmlStreamReader::StartElement) {
            file_ = file;
            base_ = QFileInfo(file).path();
            if (base_ == u".") base_.clear();
            part_ = ++parts_;
            const QStringView root = xml.name();
            if (root == u"questestinterop") {
                Qti12Reader(*this).read(xml);
            } else if (root == u"assessmentItem") {
                Qti21Reader(*this).readItem(xml);
            } else if (root == u"assessmentTest") {
                readTest(xml);
            } else if (bare) {
                parsed_.notes.push_back(
                    {static_cast<int>(xml.lineNumber()),
                     QCoreApplication::translate(
                         "Interchange",
                         "Not a QTI file: it starts with <%1>, not <questestinterop>, "
                         "<assessmentItem> or <assessmentTest>")
                         .arg(root)});
                return;
            } else {
                return;  // a file of the package that is no QTI
            }
        }
        if (xml.hasError()) {
            const QString line = QString::number(xml.lineNumber());
            fail(file.isEmpty() ? QCoreApplication::translate(
                                      "Interchange", "The XML is not well-formed: line %1: %2")
                                      .arg(line, xml.errorString())
                                : QCoreApplication::translate(
                                      "Interchange", "The XML is not well-formed: %1, line %2: %3")
                                      .arg(file, line, xml.errorString()));
        }
    }

    // An assessmentTest: the items it refers to, in its order. The titles of
    // the sections around an item are its topic, a level each; a section
    // hidden from the candidate (visible="false") only groups, and adds none.
    // The selection of a section that adds a level is the Per run of its
    // topic; our own packages write its At least inside it.
    void readTest(QXmlStreamReader& xml) {
        QStringList refs;
        std::vector<exam::TopicPath> topics;
        std::vector<QString> sections;  // the level each open section adds
        const QString base = base_;
        // The selection of the section open, while it is read.
        std::optional<exam::TopicPath> selected;
        QString select;
        QString atLeast;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"assessmentSection") {
                if (!sections.empty()) sections.pop_back();
            }
            if (token == QXmlStreamReader::EndElement && xml.name() == u"selection" && selected) {
                addDraw(*selected, select, {}, atLeast);
                selected.reset();
            }
            if (token != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"assessmentSection") {
                const bool visible =
                    bank::trim(a.value(QLatin1StringView("visible")).toString()) != u"false";
                sections.push_back(visible ? a.value(QLatin1StringView("title")).toString()
                                           : QString());
            } else if (xml.name() == u"selection" && !sections.empty() &&
                       !exam::TopicPath({sections.back()}).isEmpty()) {
                selected = exam::TopicPath(QStringList(sections.cbegin(), sections.cend()));
                select = a.value(QLatin1StringView("select")).toString();
                atLeast.clear();
            } else if (selected && xml.name() == kAtLeastElement &&
                       xml.namespaceUri() == kBlueprintNamespace) {
                atLeast = xml.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (xml.name() == u"assessmentItemRef") {
                refs << QUrl::fromPercentEncoding(a.value(QLatin1StringView("href")).toUtf8());
                topics.emplace_back(QStringList(sections.cbegin(), sections.cend()));
            }
        }
        if (xml.hasError()) return;
        if (!package_) {
            parsed_.notes.push_back(
                {static_cast<int>(xml.lineNumber()),
                 QCoreApplication::translate("Interchange",
                                             "A test names its items in other files: import the "
                                             "package that holds them")});
            return;
        }
        for (qsizetype i = 0; i < refs.size(); ++i) {
            if (!failure().isEmpty()) return;
            const QString& href = refs[i];
            const QString name = ZipPackage::resolve(base, href);
            if (!name.isEmpty() && !topicOfFile_.contains(name))
                topicOfFile_.insert(name, topics[static_cast<std::size_t>(i)]);
            if (name.isEmpty()) {
                parsed_.notes.push_back(
                    {0, QCoreApplication::translate(
                            "Interchange", "The test names %1, which is outside the package")
                            .arg(href)});
                continue;
            }
            readPackageFile(name, true);
        }
    }

    // Each item file's topic, as the test that names it places it.
    QHash<QString, exam::TopicPath> topicOfFile_;
    QSet<QString> done_;
    std::vector<std::unique_ptr<QXmlStreamReader>> readers_;
    std::size_t nesting_ = 0;
    int parts_ = 0;
};

}  // namespace

bool isZipPackage(const QByteArray& bytes) {
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

bool isQtiXml(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QStringView root = xml.name();
            return root == u"questestinterop" || root == u"assessmentItem" ||
                   root == u"assessmentTest";
        }
    }
    return false;
}

Parsed read(const QByteArray& source, const PackageLimits& limits) {
    Parsed parsed;
    Files reader(parsed);
    if (qti::isZipPackage(source)) {
        reader.readPackage(source, limits);
    } else {
        reader.readBareFile(source);
    }
    reader.finishDraws();
    if (!parsed.failure.isEmpty()) {
        parsed.questions.clear();
        parsed.draws.clear();
        parsed.skipped = 0;
    }
    return parsed;
}

Parsed read(const QByteArray& source) { return qti::read(source, PackageLimits{}); }

}  // namespace interchange::qti
