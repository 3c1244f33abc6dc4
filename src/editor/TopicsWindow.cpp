// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/TopicsWindow.h"

#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <vector>

#include "core/exam/Status.h"
#include "core/topics/TopicTree.h"
#include "core/workspace/ExamWorkspace.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

namespace {

// A node's file form, kept on its line of the tree.
constexpr int kPathRole = Qt::UserRole;

// The columns' widths: the tree leaves room beside them for two more.
constexpr double kTopicWidth = 3600;
constexpr double kQuestionsWidth = 1050;

}  // namespace

TopicsWindow::TopicsWindow(workspace::ExamWorkspace& workspace, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workspace_(workspace),
      platform_(platform) {
    setObjectName(QStringLiteral("TopicsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Topics"));
    twips::fixSize(this, 7200, 5580);
    setFont(twips::arialBold());
    controls::make(
        this, "TopicsWindow",
        {
            {&topicTree, "topicTree", nullptr,
             QT_TRANSLATE_NOOP("TopicsWindow",
                               "The exam's topics, with the number of questions at or under each"),
             120, 120, 6960, 3720},
            {&nameLabel, "nameLabel", QT_TRANSLATE_NOOP("TopicsWindow", "New &name:"), nullptr, 120,
             4020, 2160, 255},
            {&nameBox, "nameBox", nullptr,
             QT_TRANSLATE_NOOP("TopicsWindow", "The chosen topic's new name"), 2400, 3960, 2760,
             375},
            {&renameButton, "renameButton", QT_TRANSLATE_NOOP("TopicsWindow", "&Rename"),
             QT_TRANSLATE_NOOP("TopicsWindow", "Give the chosen topic the new name"), 5280, 3960,
             1800, 375},
            {&intoLabel, "intoLabel", QT_TRANSLATE_NOOP("TopicsWindow", "Merge &into:"), nullptr,
             120, 4500, 2160, 255},
            {&intoBox, "intoBox", nullptr,
             QT_TRANSLATE_NOOP("TopicsWindow", "The topic the chosen one goes into"), 2400, 4440,
             2760, 375},
            {&mergeButton, "mergeButton", QT_TRANSLATE_NOOP("TopicsWindow", "&Merge"),
             QT_TRANSLATE_NOOP("TopicsWindow",
                               "Put the chosen topic and all under it into the other topic"),
             5280, 4440, 1800, 375},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("TopicsWindow", "Close"),
             QT_TRANSLATE_NOOP("TopicsWindow", "Close this window"), 5280, 5040, 1800, 375},
        });
    topicTree->setColumnCount(2);
    topicTree->setHeaderLabels({tr("Topic"), tr("Questions")});
    topicTree->setColumnWidth(TopicColumn, twips::px(kTopicWidth));
    topicTree->setColumnWidth(QuestionsColumn, twips::px(kQuestionsWidth));
    topicTree->header()->setStretchLastSection(false);
    topicTree->setSelectionMode(QAbstractItemView::SingleSelection);
    topicTree->setUniformRowHeights(true);
    topicTree->setAccessibleName(topicTree->toolTip());
    nameLabel->setBuddy(nameBox);
    intoLabel->setBuddy(intoBox);
    connect(topicTree, &QTreeWidget::itemSelectionChanged, this, &TopicsWindow::showChosenTopic);
    connect(renameButton, &QPushButton::clicked, this, &TopicsWindow::renameTopic);
    connect(mergeButton, &QPushButton::clicked, this, &TopicsWindow::mergeTopic);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    a11y::prepareWindow(this);
}

void TopicsWindow::load() {
    topicTree->clear();
    const std::vector<topics::TopicNode> nodes = workspace_.topicTree();
    // Parents come before their children, so each one's parent is made.
    QHash<QString, QTreeWidgetItem*> made;
    made.reserve(static_cast<qsizetype>(nodes.size()));
    QList<QTreeWidgetItem*> top;
    for (const topics::TopicNode& node : nodes) {
        const QString form = node.path.fileForm();
        QTreeWidgetItem* parent =
            node.path.depth() > 1 ? made.value(node.path.prefix(node.path.depth() - 1).fileForm())
                                  : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
        if (!parent) top << item;
        item->setText(TopicColumn, node.path.levels().constLast());
        item->setText(QuestionsColumn, QString::number(node.questions));
        item->setTextAlignment(QuestionsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(TopicColumn, kPathRole, form);
        made.insert(form, item);
    }
    topicTree->addTopLevelItems(top);
    topicTree->expandAll();
    showChosenTopic();
}

std::optional<exam::TopicPath> TopicsWindow::chosenTopic() const {
    const QList<QTreeWidgetItem*> chosen = topicTree->selectedItems();
    if (chosen.isEmpty()) return std::nullopt;
    return exam::TopicPath::fromFileForm(chosen.front()->data(TopicColumn, kPathRole).toString());
}

bool TopicsWindow::chooseTopic(const exam::TopicPath& path) {
    const QString form = path.fileForm();
    for (QTreeWidgetItemIterator it(topicTree); *it; ++it) {
        if ((*it)->data(TopicColumn, kPathRole).toString() == form) {
            topicTree->setCurrentItem(*it);
            topicTree->scrollToItem(*it);
            return true;
        }
    }
    return false;
}

void TopicsWindow::showChosenTopic() {
    const std::optional<exam::TopicPath> chosen = chosenTopic();
    intoBox->clear();
    nameBox->setText(chosen ? chosen->levels().constLast() : QString());
    if (chosen) {
        // Every other node but those under the chosen one: merging a node
        // into itself would change nothing.
        for (QTreeWidgetItemIterator it(topicTree); *it; ++it) {
            const exam::TopicPath path =
                exam::TopicPath::fromFileForm((*it)->data(TopicColumn, kPathRole).toString());
            if (!path.isUnder(*chosen)) intoBox->addItem(path.shown(), path.fileForm());
        }
    }
    nameBox->setEnabled(chosen.has_value());
    renameButton->setEnabled(chosen.has_value());
    intoBox->setEnabled(intoBox->count() > 0);
    mergeButton->setEnabled(intoBox->count() > 0);
}

void TopicsWindow::renameTopic() {
    const std::optional<exam::TopicPath> chosen = chosenTopic();
    if (!chosen) return;
    const QString name = nameBox->text().trimmed();
    if (name.isEmpty()) {
        platform_.message(this, tr("Type the topic's new name."), tr("Rename Topic"),
                          Platform::Buttons::OK);
        return;
    }
    if (toldOutcome(workspace_.renameTopic(*chosen, name))) {
        reloadAt(topics::renamed(*chosen, name));
    }
}

void TopicsWindow::mergeTopic() {
    const std::optional<exam::TopicPath> chosen = chosenTopic();
    if (!chosen || intoBox->currentIndex() < 0) return;
    const exam::TopicPath into = exam::TopicPath::fromFileForm(intoBox->currentData().toString());
    if (platform_.message(
            this, tr("Put \"%1\" and all under it into \"%2\"?").arg(chosen->shown(), into.shown()),
            tr("Merge Topic"), Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return;
    }
    if (toldOutcome(workspace_.mergeTopic(*chosen, into))) reloadAt(into);
}

bool TopicsWindow::toldOutcome(const exam::Status& status) {
    if (!status.ok()) {
        platform_.message(this, status.message(), exam::store::kFileErrorTitle,
                          Platform::Buttons::OK);
        return false;
    }
    // A topics file from a newer program is left as it was, and said so.
    if (const std::optional<QString> told = workspace_.takeTopicsMessage()) {
        platform_.message(this, *told, tr("Topics"), Platform::Buttons::OK);
    }
    return true;
}

void TopicsWindow::reloadAt(const exam::TopicPath& path) {
    load();
    chooseTopic(path);
}
