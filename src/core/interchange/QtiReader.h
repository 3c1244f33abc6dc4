// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include "core/interchange/Interchange.h"
#include "core/interchange/ZipPackage.h"

// IMS QTI as learning platforms exchange question banks: version 1.2 (a
// questestinterop file) and 2.1 or 2.2 (assessmentItem files, perhaps named
// by an assessmentTest), each in a zip content package whose imsmanifest.xml
// names them, or as one bare XML file.
namespace interchange {

// Whether the bytes are a zip file.
bool isZipPackage(const QByteArray& bytes);

// Whether a bare XML file is QTI: its root is questestinterop, assessmentItem
// or assessmentTest.
bool isQtiXml(const QByteArray& bytes);

// ReadQti with other limits for the package (ReadQti uses the defaults).
// A package that is damaged or passes a limit, or an XML file in it that is
// not well-formed, fails the whole read: nothing of it is imported.
Parsed readQti(const QByteArray& source, const PackageLimits& limits);

}  // namespace interchange
