// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/topics/Blueprint.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Platform;

namespace exam {
struct Status;
}
namespace workspace {
class ExamWorkspace;
}

// The loaded exam's topics as a tree, each node with the number of questions
// at it or under it and its place in the blueprint, and what can be done to a
// node: Rename gives its last level a new name, Merge puts it and everything
// under it into another node. A node's Per run and At least are edited in the
// tree; One from each gives every node of the chosen one's level a Per run of
// 1 and every other node none. While the blueprint breaks its rules, the line
// under the tree says why and the nodes it names are marked; once it stands it
// is written. All of it goes through the workspace, which writes the topics
// file; a failure is told and leaves the topics as they were.
// Application-modal and deleted when closed; its opener calls load once it is
// made.
class TopicsWindow : public QDialog {
    Q_OBJECT
  public:
    // The tree's columns.
    enum Column { TopicColumn, QuestionsColumn, PerRunColumn, AtLeastColumn };

    TopicsWindow(workspace::ExamWorkspace& workspace, Platform& platform,
                 QWidget* parent = nullptr);

    // Fills the tree from the workspace's topics.
    void load();

    // The node chosen in the tree; none while none is.
    std::optional<exam::TopicPath> chosenTopic() const;
    // Chooses the node at `path` in the tree; false when there is none.
    bool chooseTopic(const exam::TopicPath& path);

    // What the buttons do.
    void renameTopic();
    void mergeTopic();
    void oneFromEach();

  signals:
    // The topics or the blueprint were written: what stands on them, the
    // questions per run and the forecast, is worked out again.
    void topicsChanged();

  protected:
    // F2 on a column that is not edited edits the node's Per run.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTreeWidget* topicTree = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameBox = nullptr;
    QPushButton* renameButton = nullptr;
    QLabel* intoLabel = nullptr;
    QComboBox* intoBox = nullptr;
    QPushButton* mergeButton = nullptr;
    QLabel* refusalLabel = nullptr;
    QPushButton* eachButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The chosen node's name to edit and the nodes it may go into.
    void showChosenTopic();
    // Tells a failure or what the topics file has to tell; true on success.
    bool toldOutcome(const exam::Status& status);
    // Fills the tree again and chooses the node at `path`.
    void reloadAt(const exam::TopicPath& path);
    // Shows `rules` in the tree's Per run and At least columns.
    void showRules(const std::vector<topics::Rule>& rules);
    // The rules the tree shows, in the tree's order.
    std::vector<topics::Rule> shownRules() const;
    // A Per run or At least typed: shown as a number, and the rules taken.
    void takeEdit(QTreeWidgetItem* item, int column);
    // Shows why the rules the tree shows cannot stand, or writes them when
    // they do; a failed write shows the workspace's rules again.
    void takeRules();
    // The line under the tree and the marks on the nodes it names.
    void showRefusals(const std::vector<topics::Refusal>& refusals);

    workspace::ExamWorkspace& workspace_;
    Platform& platform_;
};
