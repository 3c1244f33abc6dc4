// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/TopicsWindow.h"

#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <map>
#include <vector>

#include "core/exam/Status.h"
#include "core/topics/TopicTree.h"
#include "core/topics/TopicsMessages.h"
#include "core/workspace/ExamWorkspace.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

namespace {

// A node's file form, kept on its line of the tree.
constexpr int kPathRole = Qt::UserRole;

// The columns' widths: the four fit the tree beside its scroll bar, with
// room for the German captions.
constexpr double kTopicWidth = 3840;
// The widths are in twips and turned into pixels when the columns are set up. Together they come
// to 3840 + 1050 + 1440 + 1320 = 7650, which leaves 510 twips of the tree's 8160 for the scroll
// bar.
constexpr double kQuestionsWidth = 1050;
constexpr double kPerRunWidth = 1440;
constexpr double kAtLeastWidth = 1320;

// The colour of a refusal and of the nodes it names.
const QColor kRefusedColour = QColor(0x9c, 0x00, 0x06);

// These are the two columns a rule is read from and the only ones the delegate, takeEdit and the
// F2 filter treat as editable.
bool isCountColumn(int column) {
    return column == TopicsWindow::PerRunColumn || column == TopicsWindow::AtLeastColumn;
}

// A count as its cell holds it: none for an empty or unreadable text.
std::optional<qint32> countIn(const QString& text) {
    bool isNumber = false;
    const int n = text.trimmed().toInt(&isNumber);
    if (!isNumber || n < 0) return std::nullopt;
    return n;
}

// Edits the Per run and At least cells in a box of digits alone; the other
// columns are not edited.
class CountDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Every item carries the editable flag, so this is what keeps the Topic and Questions cells
    // from opening an editor. The validator allows a blank or up to four digits, so at most 9999.
    // The box owns the validator.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (!isCountColumn(index.column())) return nullptr;
        auto* box =
            qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (box) {
            box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,4}")), box));
        }
        return box;
    }
};

}  // namespace

// A fixed-size dialog whose title bar has only the close button.
TopicsWindow::TopicsWindow(workspace::ExamWorkspace& workspace, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workspace_(workspace),
      platform_(platform) {
    setObjectName(QStringLiteral("TopicsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Topics"));
    twips::fixSize(this, 8400, 6060);
    setFont(twips::arialBold());
    controls::make(
        this, "TopicsWindow",
        {
            {&topicTree, "topicTree", nullptr,
             QT_TRANSLATE_NOOP("TopicsWindow",
                               "The exam's topics, with the number of questions at or under each"),
             120, 120, 8160, 3240},
            {&refusalLabel, "refusalLabel", nullptr, nullptr, 120, 3420, 8160, 900},
            {&nameLabel, "nameLabel", QT_TRANSLATE_NOOP("TopicsWindow", "New &name:"), nullptr, 120,
             4500, 2160, 255},
            {&nameBox, "nameBox", nullptr,
             QT_TRANSLATE_NOOP("TopicsWindow", "The chosen topic's new name"), 2400, 4440, 3960,
             375},
            {&renameButton, "renameButton", QT_TRANSLATE_NOOP("TopicsWindow", "&Rename"),
             QT_TRANSLATE_NOOP("TopicsWindow", "Give the chosen topic the new name"), 6480, 4440,
             1800, 375},
            {&intoLabel, "intoLabel", QT_TRANSLATE_NOOP("TopicsWindow", "Merge &into:"), nullptr,
             120, 4980, 2160, 255},
            {&intoBox, "intoBox", nullptr,
             QT_TRANSLATE_NOOP("TopicsWindow", "The topic the chosen one goes into"), 2400, 4920,
             3960, 375},
            {&mergeButton, "mergeButton", QT_TRANSLATE_NOOP("TopicsWindow", "&Merge"),
             QT_TRANSLATE_NOOP("TopicsWindow",
                               "Put the chosen topic and all under it into the other topic"),
             6480, 4920, 1800, 375},
            {&eachButton, "eachButton", QT_TRANSLATE_NOOP("TopicsWindow", "&One from each"),
             QT_TRANSLATE_NOOP("TopicsWindow",
                               "Draw one question from every topic of the chosen topic's level, "
                               "and none from the others"),
             120, 5520, 2160, 375},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("TopicsWindow", "Close"),
             QT_TRANSLATE_NOOP("TopicsWindow", "Close this window"), 6480, 5520, 1800, 375},
        });
    // The columns are set up after controls::make has created the tree.
    topicTree->setColumnCount(4);
    topicTree->setHeaderLabels({tr("Topic"), tr("Questions"), tr("Per run"), tr("At least")});
    topicTree->headerItem()->setToolTip(
        PerRunColumn, tr("How many questions a run draws from the topic and those under it"));
    topicTree->headerItem()->setToolTip(AtLeastColumn,
                                        tr("How many of them must be right for the run to pass"));
    topicTree->setColumnWidth(TopicColumn, twips::px(kTopicWidth));
    topicTree->setColumnWidth(QuestionsColumn, twips::px(kQuestionsWidth));
    topicTree->setColumnWidth(PerRunColumn, twips::px(kPerRunWidth));
    topicTree->setColumnWidth(AtLeastColumn, twips::px(kAtLeastWidth));
    topicTree->header()->setStretchLastSection(false);
    topicTree->setSelectionMode(QAbstractItemView::SingleSelection);
    topicTree->setUniformRowHeights(true);
    // The tree's tooltip doubles as its accessible name.
    topicTree->setAccessibleName(topicTree->toolTip());
    // The delegate is parented to the tree, so it is deleted with it.
    topicTree->setItemDelegate(new CountDelegate(topicTree));
    // Editing opens only on a double click or the edit key. The filter below sends the edit key on
    // a non-count column to Per run.
    topicTree->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    topicTree->installEventFilter(this);
    refusalLabel->setWordWrap(true);
    refusalLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette refused = refusalLabel->palette();
    refused.setColor(QPalette::WindowText, kRefusedColour);
    refusalLabel->setPalette(refused);
    nameLabel->setBuddy(nameBox);
    intoLabel->setBuddy(intoBox);
    connect(topicTree, &QTreeWidget::itemSelectionChanged, this, &TopicsWindow::showChosenTopic);
    connect(topicTree, &QTreeWidget::itemChanged, this, &TopicsWindow::takeEdit);
    connect(renameButton, &QPushButton::clicked, this, &TopicsWindow::renameTopic);
    connect(mergeButton, &QPushButton::clicked, this, &TopicsWindow::mergeTopic);
    connect(eachButton, &QPushButton::clicked, this, &TopicsWindow::oneFromEach);
    // Closing rejects the dialog, and WA_DeleteOnClose then deletes it.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    a11y::prepareWindow(this);
}

// The blocker also holds back itemSelectionChanged, which is why showChosenTopic is called by hand
// at the end.
void TopicsWindow::load() {
    // Filling the tree is no edit.
    const QSignalBlocker quiet(topicTree);
    topicTree->clear();
    const std::vector<topics::TopicNode> nodes = workspace_.topicTree();
    // Parents come before their children, so each one's parent is made.
    QHash<QString, QTreeWidgetItem*> made;
    made.reserve(static_cast<qsizetype>(nodes.size()));
    QList<QTreeWidgetItem*> top;
    for (const topics::TopicNode& node : nodes) {
        const QString form = node.path.fileForm();
        // The parent is found by the file form of the path one level shorter. For example, a
        // depth-3 node looks up its depth-2 prefix. A depth-1 node, or one whose parent was never
        // made (value gives nullptr), becomes a top-level line.
        QTreeWidgetItem* parent =
            node.path.depth() > 1 ? made.value(node.path.prefix(node.path.depth() - 1).fileForm())
                                  : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
        // Top-level lines are collected and added to the tree in a single call.
        if (!parent) top << item;
        item->setText(TopicColumn, node.path.levels().constLast());
        item->setText(QuestionsColumn, QString::number(node.questions));
        item->setTextAlignment(QuestionsColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Every later lookup goes by this file form, not by the shown last level, since two nodes
        // may share a last level under different parents.
        item->setData(TopicColumn, kPathRole, form);
        item->setTextAlignment(PerRunColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(AtLeastColumn, Qt::AlignRight | Qt::AlignVCenter);
        // The delegate edits the two count columns alone.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        made.insert(form, item);
    }
    topicTree->addTopLevelItems(top);
    topicTree->expandAll();
    // This must follow the building of the tree, because rules are matched to lines by kPathRole.
    showRules(workspace_.topicRules());
    // A blueprint the file gives that cannot stand is said at once.
    showRefusals(topics::refusalsOf(shownRules(), workspace_.topics()));
    // clear() dropped the selection, so the name and merge boxes are refreshed to the empty
    // choice.
    showChosenTopic();
}

void TopicsWindow::showRules(const std::vector<topics::Rule>& rules) {
    // Blocked so that these setText calls do not reach takeEdit and write the rules back while
    // they are being shown.
    const QSignalBlocker quiet(topicTree);
    // A node given twice (by another program) shows its first rule.
    std::map<QString, const topics::Rule*> ruleOf;
    // emplace keeps an existing key, which is how the first rule wins.
    for (const topics::Rule& r : rules) ruleOf.emplace(r.node.fileForm(), &r);
    for (QTreeWidgetItemIterator it(topicTree); *it; ++it) {
        const auto found = ruleOf.find((*it)->data(TopicColumn, kPathRole).toString());
        const topics::Rule* r = found != ruleOf.end() ? found->second : nullptr;
        (*it)->setText(PerRunColumn, r && r->perRun > 0 ? QString::number(r->perRun) : QString());
        (*it)->setText(AtLeastColumn, r && r->atLeast ? QString::number(*r->atLeast) : QString());
    }
}

std::vector<topics::Rule> TopicsWindow::shownRules() const {
    std::vector<topics::Rule> rules;
    // The iterator takes a non-const tree, so the const_cast is needed.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(topicTree)); *it; ++it) {
        const std::optional<qint32> perRun = countIn((*it)->text(PerRunColumn));
        const std::optional<qint32> atLeast = countIn((*it)->text(AtLeastColumn));
        // A line is a rule when it has a positive Per run or any At least. For example, a blank
        // Per run with At least 2 gives {0, 2, node}, and two blanks give no rule.
        if (perRun.value_or(0) == 0 && !atLeast) continue;
        rules.push_back(
            {perRun.value_or(0), atLeast,
             exam::TopicPath::fromFileForm((*it)->data(TopicColumn, kPathRole).toString())});
    }
    return rules;
}

void TopicsWindow::takeEdit(QTreeWidgetItem* item, int column) {
    // Changes in other columns are ignored.
    if (!isCountColumn(column)) return;
    {
        // "007" reads 7, and a Per run of 0 is none.
        const QSignalBlocker quiet(topicTree);
        // The rewrite is blocked so that it does not raise itemChanged and recurse. "0" in Per run
        // becomes blank, while "0" in At least stays "0".
        const std::optional<qint32> count = countIn(item->text(column));
        const bool isNone = !count || (column == PerRunColumn && *count == 0);
        item->setText(column, isNone ? QString() : QString::number(*count));
    }
    takeRules();
}

void TopicsWindow::takeRules() {
    // The whole tree is read again, not only the edited cell, so the rules are always checked and
    // written as a set.
    const std::vector<topics::Rule> rules = shownRules();
    const std::vector<topics::Refusal> refusals = topics::refusalsOf(rules, workspace_.topics());
    showRefusals(refusals);
    // While anything is refused, nothing is written and the tree keeps what was typed, so the user
    // can go on correcting it.
    if (!refusals.empty()) return;
    if (!toldOutcome(workspace_.setTopicRules(rules))) {
        // After a failed write, the tree goes back to what the workspace holds and the refusals
        // are worked out again for that.
        showRules(workspace_.topicRules());
        showRefusals(topics::refusalsOf(shownRules(), workspace_.topics()));
    }
}

void TopicsWindow::showRefusals(const std::vector<topics::Refusal>& refusals) {
    QStringList lines;
    std::map<QString, QStringList> toldOf;  // by node, in file form
    for (const topics::Refusal& r : refusals) {
        const QString line = topics::refusalMessage(r);
        lines << line;
        toldOf[r.node.fileForm()] << line;
        // A nesting refusal names a second node, which is marked with the same line. The check
        // against the node itself keeps a line from being listed twice in that node's tooltip.
        if (r.why == topics::Refusal::Why::Nested && r.other != r.node) {
            toldOf[r.other.fileForm()] << line;
        }
    }
    // An empty list clears the line, and the loop below takes the marks off again.
    refusalLabel->setText(lines.join(u'\n'));
    // Many at once may run past the line's room: its tooltip has them all.
    refusalLabel->setToolTip(lines.join(u'\n'));
    const QSignalBlocker quiet(topicTree);
    for (QTreeWidgetItemIterator it(topicTree); *it; ++it) {
        const auto told = toldOf.find((*it)->data(TopicColumn, kPathRole).toString());
        const bool isRefused = told != toldOf.end();
        // Only the count cells are coloured. A node that is not refused gets an empty foreground,
        // which returns it to the default colour.
        for (const int column : {PerRunColumn, AtLeastColumn}) {
            (*it)->setData(column, Qt::ForegroundRole,
                           isRefused ? QVariant(kRefusedColour) : QVariant());
            (*it)->setToolTip(column, isRefused ? told->second.join(u'\n') : QString());
        }
    }
}

void TopicsWindow::oneFromEach() {
    const std::optional<exam::TopicPath> chosen = chosenTopic();
    if (!chosen) return;
    // The shown rules are replaced wholesale by what topics::eachOfLevel gives for the chosen
    // node's depth. showRules blanks every node it does not name, and takeRules then checks and
    // writes them as it would a typed edit.
    showRules(topics::eachOfLevel(workspace_.topics(), 1, chosen->depth()));
    takeRules();
}

bool TopicsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == topicTree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        QTreeWidgetItem* item = topicTree->currentItem();
        // F2 on a count column falls through to the tree's own edit key handling on that column.
        // On the Topic or Questions column it opens Per run instead, and returning true keeps the
        // tree from handling the key as well.
        if (item && !isCountColumn(topicTree->currentColumn())) {
            topicTree->editItem(item, PerRunColumn);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<exam::TopicPath> TopicsWindow::chosenTopic() const {
    const QList<QTreeWidgetItem*> chosen = topicTree->selectedItems();
    if (chosen.isEmpty()) return std::nullopt;
    // The tree allows one selection at most, so the front item is the chosen one.
    return exam::TopicPath::fromFileForm(chosen.front()->data(TopicColumn, kPathRole).toString());
}

bool TopicsWindow::chooseTopic(const exam::TopicPath& path) {
    const QString form = path.fileForm();
    for (QTreeWidgetItemIterator it(topicTree); *it; ++it) {
        if ((*it)->data(TopicColumn, kPathRole).toString() == form) {
            // Making the line current selects it, and the selection signal then refreshes the name
            // and merge boxes.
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
            // The box shows the node's shown form and keeps its file form as data, which is what
            // mergeTopic reads back.
            if (!path.isUnder(*chosen)) intoBox->addItem(path.shown(), path.fileForm());
        }
    }
    nameBox->setEnabled(chosen.has_value());
    renameButton->setEnabled(chosen.has_value());
    eachButton->setEnabled(chosen.has_value());
    // Merge is only offered when the box has a node to merge into. With nothing chosen the box
    // stays empty.
    intoBox->setEnabled(intoBox->count() > 0);
    mergeButton->setEnabled(intoBox->count() > 0);
}

void TopicsWindow::renameTopic() {
    const std::optional<exam::TopicPath> chosen = chosenTopic();
    if (!chosen) return;
    // The name is trimmed, so a name of spaces alone counts as empty and is refused before the
    // workspace is asked.
    const QString name = nameBox->text().trimmed();
    if (name.isEmpty()) {
        platform_.message(this, tr("Type the topic's new name."), tr("Rename Topic"),
                          Platform::Buttons::OK);
        return;
    }
    if (toldOutcome(workspace_.renameTopic(*chosen, name))) {
        // The old path is gone after a rename, so the tree is reloaded at the path topics::renamed
        // gives.
        reloadAt(topics::renamed(*chosen, name));
    }
}

void TopicsWindow::mergeTopic() {
    const std::optional<exam::TopicPath> chosen = chosenTopic();
    if (!chosen || intoBox->currentIndex() < 0) return;
    const exam::TopicPath into = exam::TopicPath::fromFileForm(intoBox->currentData().toString());
    QString question =
        tr("Put \"%1\" and all under it into \"%2\"?").arg(chosen->shown(), into.shown());
    // The chosen topic's rule goes to the other one: the question says what
    // that one's rule then is.
    const std::vector<topics::Rule>& rules = workspace_.topicRules();
    // A rule is tested the same way shownRules decides a line has one: a positive Per run or any
    // At least.
    const bool hasRule = std::any_of(rules.begin(), rules.end(), [&](const topics::Rule& r) {
        return r.node == *chosen && (r.perRun > 0 || r.atLeast);
    });
    if (hasRule) {
        // The preview runs moveNode on copies of the topics and rules, so the workspace is
        // unchanged until the user answers Yes.
        std::vector<exam::TopicPath> perQuestion = workspace_.topics();
        std::vector<topics::Rule> merged = rules;
        topics::moveNode(perQuestion, merged, *chosen, into);
        const auto rule = std::find_if(merged.begin(), merged.end(),
                                       [&](const topics::Rule& r) { return r.node == into; });
        // The sums are told only when the target holds a rule after the move.
        if (rule != merged.end()) {
            const QString perRun = QString::number(rule->perRun);
            question += u' ' + (rule->atLeast ? tr("Its Per run and At least are added to those "
                                                   "of \"%1\": Per run %2, At least %3.")
                                                    .arg(into.shown(), perRun,
                                                         QString::number(*rule->atLeast))
                                              : tr("Its Per run is added to that of \"%1\": Per "
                                                   "run %2.")
                                                    .arg(into.shown(), perRun));
        }
    }
    // Any answer but Yes leaves everything as it was.
    if (platform_.message(this, question, tr("Merge Topic"), Platform::Buttons::YesNo) !=
        Platform::Answer::Yes) {
        return;
    }
    // The chosen node no longer exists after the merge, so the tree is reloaded at the node it
    // went into.
    if (toldOutcome(workspace_.mergeTopic(*chosen, into))) reloadAt(into);
}

bool TopicsWindow::toldOutcome(const exam::Status& status) {
    // A failure shows the workspace's message under the file error title and raises no signal.
    if (!status.ok()) {
        platform_.message(this, status.message(), exam::store::kFileErrorTitle,
                          Platform::Buttons::OK);
        return false;
    }
    // The signal is raised before any topics file message is shown.
    emit topicsChanged();
    // A topics file from a newer program is left as it was, and said so.
    if (const std::optional<QString> told = workspace_.takeTopicsMessage()) {
        platform_.message(this, *told, tr("Topics"), Platform::Buttons::OK);
    }
    return true;
}

void TopicsWindow::reloadAt(const exam::TopicPath& path) {
    load();
    // chooseTopic's result is not used. If the path has no line, the tree is left with nothing
    // chosen.
    chooseTopic(path);
}
