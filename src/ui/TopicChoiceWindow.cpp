// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TopicChoiceWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

namespace {

// Column 0 of each item keeps its topic path in file form under this role; collect turns it back
// into a path.
constexpr int kPathRole = Qt::UserRole;

// The highest checked node of every branch under `item`: a checked node has
// everything under it checked.
void collect(QTreeWidgetItem* item, std::vector<exam::TopicPath>& out) {
    // Returning at a checked node lists the branch once: with A, A/B and A/C all checked, only A
    // is added, never A/B or A/C.
    if (item->checkState(0) == Qt::Checked) {
        out.push_back(exam::TopicPath::fromFileForm(item->data(0, kPathRole).toString()));
        return;
    }
    for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), out);
}

void setSubtree(QTreeWidgetItem* item, Qt::CheckState state) {
    // Each setCheckState emits itemChanged; the handler set up in the constructor ignores these
    // while settingSubtree_ is true.
    item->setCheckState(0, state);
    for (int i = 0; i < item->childCount(); ++i) setSubtree(item->child(i), state);
}

}  // namespace

TopicChoiceWindow::TopicChoiceWindow(const std::vector<topics::TopicNode>& tree,
                                     const std::optional<std::vector<exam::TopicPath>>& chosen,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TopicChoiceWindow"));
    // The dialog is deleted on close, so chosenTopics must be read before then, as from the
    // finished signal.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Practice Topics"));
    resize(twips::px(6000), twips::px(6000));
    controls::make(
        this, "TopicChoiceWindow",
        {
            {.member = &topicsLabel,
             .name = "topicsLabel",
             .caption = QT_TRANSLATE_NOOP("TopicChoiceWindow",
                                          "Practice draws from the &questions of the checked "
                                          "topics:")},
            {.member = &topicTree, .name = "topicTree"},
            {.member = &allButton,
             .name = "allButton",
             .caption = QT_TRANSLATE_NOOP("TopicChoiceWindow", "Check &All")},
            {.member = &noneButton,
             .name = "noneButton",
             .caption = QT_TRANSLATE_NOOP("TopicChoiceWindow", "Clear A&ll")},
            {.member = &okButton,
             .name = "okButton",
             .caption = QT_TRANSLATE_NOOP("TopicChoiceWindow", "OK")},
            {.member = &cancelButton,
             .name = "cancelButton",
             .caption = QT_TRANSLATE_NOOP("TopicChoiceWindow", "Cancel")},
        });
    // The label's "&q" moves focus to the tree, and prepareWindow names the tree by this label.
    topicsLabel->setBuddy(topicTree);
    topicsLabel->setWordWrap(true);
    topicTree->setColumnCount(2);
    topicTree->setHeaderLabels({tr("Topic"), tr("Questions")});
    topicTree->header()->setStretchLastSection(false);
    topicTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    topicTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    // Parents come before their children in the tree given.
    std::map<exam::TopicPath, QTreeWidgetItem*> byPath;
    for (const topics::TopicNode& node : tree) {
        // The node's parent is looked up by its path cut to one level fewer: "Maths/Algebra" finds
        // the item added for "Maths". A depth-1 node, or one whose parent has not been added yet,
        // becomes a top-level item.
        const auto parentAt = byPath.find(node.path.prefix(node.path.depth() - 1));
        QTreeWidgetItem* item = parentAt != byPath.end() && node.path.depth() > 1
                                    ? new QTreeWidgetItem(parentAt->second)
                                    : new QTreeWidgetItem(topicTree);
        item->setText(0, node.path.levels().last());
        item->setText(1, QString::number(node.questions));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kPathRole, node.path.fileForm());
        // A node stands for its own questions too, so a parent's mark is its
        // own, never worked out from its children's.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        byPath.emplace(node.path, item);
        // items_ keeps the nodes in the given order; setChecked scans it and sets every entry
        // whose path is equal.
        items_.emplace_back(node.path, item);
    }
    topicTree->expandAll();
    // The itemChanged handler is not connected yet, so these calls only set branches downward and
    // clear no parents. No chosen list means all topics, so every node starts checked.
    if (chosen) {
        for (const exam::TopicPath& node : *chosen) setChecked(node, true);
    } else {
        checkAll(true);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(allButton);
    buttons->addWidget(noneButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topicsLabel);
    // The stretch factor 1 gives the tree all the height the label and buttons do not take.
    layout->addWidget(topicTree, 1);
    layout->addLayout(buttons);

    // Checking or clearing a node does the same to everything under it;
    // clearing one clears the nodes above it too, so that a checked node
    // always holds its whole branch.
    connect(topicTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Changes to the question count column are ignored, and so are the itemChanged signals
        // raised by the handler's own setCheckState calls.
        if (column != 0 || settingSubtree_) return;
        settingSubtree_ = true;
        const Qt::CheckState state = item->checkState(0);
        setSubtree(item, state);
        // With A, A/B and A/C checked, clearing A/B clears its branch and A, leaving A/C checked,
        // and chosenTopics then gives A/C. Checking a node never checks its parents, even when all
        // its siblings are checked.
        if (state == Qt::Unchecked) {
            for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
                up->setCheckState(0, Qt::Unchecked);
            }
        }
        settingSubtree_ = false;
    });
    // Enter accepts the dialog.
    okButton->setDefault(true);
    connect(allButton, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(noneButton, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Done last, once every control exists and is laid out, so the Tab order and accessible names
    // see them all.
    a11y::prepareWindow(this);
    centreOnScreen(this);
}

std::optional<std::vector<exam::TopicPath>> TopicChoiceWindow::chosenTopics() const {
    // With no top-level items, all stays true and the result is "all topics".
    bool all = true;
    std::vector<exam::TopicPath> nodes;
    for (int i = 0; i < topicTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topicTree->topLevelItem(i);
        // A checked top-level node holds its whole branch, so every top-level node being checked
        // means every node is.
        all = all && top->checkState(0) == Qt::Checked;
        collect(top, nodes);
    }
    // Nothing checked gives an empty list, which differs from this "all topics" result.
    if (all) return std::nullopt;
    return nodes;
}

void TopicChoiceWindow::setChecked(const exam::TopicPath& node, bool on) {
    for (const auto& [path, item] : items_) {
        // A path that matches no node changes nothing. After construction, each change here also
        // runs the itemChanged handler, which clears parents when a node is cleared.
        if (path == node) setSubtree(item, on ? Qt::Checked : Qt::Unchecked);
    }
}

void TopicChoiceWindow::checkAll(bool on) {
    for (int i = 0; i < topicTree->topLevelItemCount(); ++i) {
        // Setting each top-level branch reaches every node, since every node sits under one of
        // them.
        setSubtree(topicTree->topLevelItem(i), on ? Qt::Checked : Qt::Unchecked);
    }
}
