// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/interchange/bank/Bank.h"
#include "core/interchange/package/ZipPackage.h"

// IMS QTI as learning platforms exchange question banks: version 1.2 (a
// questestinterop file) and 2.1 or 2.2 (assessmentItem files, perhaps named
// by an assessmentTest), each in a zip content package whose imsmanifest.xml
// names them, or as one bare XML file.
namespace interchange::qti {

// A QTI 1.2 or 2.1 zip package, or one QTI XML file (QtiReader.cpp, and the
// readers of each version, Qti12Reader and Qti21Reader).
bank::Parsed read(const QByteArray& source);

// The QTI 2.1 content package of the questions (QtiWriter.cpp), and the QTI
// 1.2 package Canvas imports (CanvasQtiWriter.cpp). Each holds a test of the
// questions, and the pictures; `title` names the test (the exam's name).
// `topics` holds each question's topic (Topics.h: topicAt): QTI 2.1 nests a
// section for each level, Canvas, whose groups do not nest, has a group for
// each topic titled with its path in file form. A draw of `draws` is the
// selection of its node's section (QTI 2.1) or group (Canvas), which picks
// that many of the questions in it, its At least in an element of ours inside
// the selection; a node whose questions are not all in one
// section or group of its own (a parent in Canvas, or a topic whose questions
// are apart in the exam) has no place for one, and a note says so.
bank::Exported write(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                     const QString& title, const std::vector<exam::TopicPath>& topics = {},
                     const std::vector<bank::GroupDraw>& draws = {});
bank::Exported writeCanvas(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                           const QString& title, const std::vector<exam::TopicPath>& topics = {},
                           const std::vector<bank::GroupDraw>& draws = {});

// Whether the bytes are a zip file.
bool isZipPackage(const QByteArray& bytes);

// Whether a bare XML file is QTI: its root is questestinterop, assessmentItem
// or assessmentTest.
bool isQtiXml(const QByteArray& bytes);

// read with other limits for the package (read(source) uses the defaults).
// A package that is damaged or passes a limit, or an XML file in it that is
// not well-formed, fails the whole read: nothing of it is imported.
bank::Parsed read(const QByteArray& source, const package::PackageLimits& limits);

}  // namespace interchange::qti
