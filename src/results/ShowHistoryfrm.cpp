// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ShowHistoryfrm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <new>

#include "core/GlobalData.h"
#include "core/HistoryFile.h"
#include "core/HistoryLines.h"
#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

// Builds the fixed-size dialog, places its three controls in twips, connects Close and then calls
// Form_Load, so the list is already filled when the constructor returns; WA_DeleteOnClose makes
// the dialog delete itself once closed, so a caller must not use the pointer after that.
ShowHistoryfrm::ShowHistoryfrm(GlobalData& g, Platform& platform, QWidget* parent)
    : QDialog(parent), g_(g), platform_(platform) {
    setObjectName(QStringLiteral("ShowHistoryfrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("History"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    twips::FixSize(this, 10410, 5775);

    Examlbl = Make<QLabel>(this, QStringLiteral("Examlbl"), QStringLiteral("History for Exam:"));
    Examlbl->setFont(twips::ArialBold(12));
    twips::Place(Examlbl, 360, 240, 8655, 375);

    Historylst = Make<QListWidget>(this, QStringLiteral("Historylst"));
    Historylst->setToolTip(QStringLiteral("The history results for this exam"));
    Historylst->setAccessibleName(Historylst->toolTip());
    // The TypeWriter style hint and fixed pitch let Qt's font matching pick another monospace
    // family where Courier New is missing, so the columns still line up.
    QFont fixed = twips::Font(QStringLiteral("Courier New"), 9.75, true);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    Historylst->setFont(fixed);
    // Every line has the same height, so long histories list at once.
    Historylst->setUniformItemSizes(true);
    twips::Place(Historylst, 360, 840, 9855, 4140);

    closecmd = Make<QPushButton>(this, QStringLiteral("closecmd"), QStringLiteral("Close"));
    closecmd->setToolTip(QStringLiteral("Close this window"));
    closecmd->setFont(twips::ArialBold(9.75));
    twips::Place(closecmd, 8520, 5160, 1815, 495);
    connect(closecmd, &QPushButton::clicked, this, &ShowHistoryfrm::closecmd_Click);
    a11y::PrepareWindow(this);

    Form_Load();
}

void ShowHistoryfrm::Form_Load() {
    Examlbl->setText(QStringLiteral("History for Exam: ") + g_.gExamName);

    std::vector<HistoryRecord> records;
    const QString path = history::FileName(g_.gExamDir, g_.gExamName);
    // ReadAll fills records from the exam's history file; a failure comes back in status together
    // with the path.
    store::Status status = history::ReadAll(g_.gFileNum, path, records);
    QStringList lines;
    // A long history's lines may not fit in memory; that is a refusal, not an end.
    try {
        // HistoryLines runs only after a good read; if it throws bad_alloc, lines stays empty and
        // records is cleared, so the list shows nothing and the count below becomes 0.
        if (status.ok()) lines = history::HistoryLines(records);
    } catch (const std::bad_alloc&) {
        records.clear();
        status = {store::Status::IoError, path, QStringLiteral("Not enough memory.")};
    }
    // One message covers both a failed read and the memory refusal, since both end as a status
    // that is not ok.
    if (!status.ok()) {
        platform_.Message(this, store::FileErrorMessage(status), store::kFileErrorTitle,
                          Platform::Buttons::OK);
    }
    // The count and the last record read are handed on through g_; when nothing was read,
    // gHistoryRec keeps whatever value it held before.
    g_.gHistCount = static_cast<qint32>(records.size());
    if (!records.empty()) g_.gHistoryRec = records.back();
    Historylst->addItems(lines);
}

void ShowHistoryfrm::closecmd_Click() { close(); }
