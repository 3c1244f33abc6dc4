// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <optional>

#include "core/exam/TopicPath.h"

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
// at it or under it, and what can be done to a node: Rename gives its last
// level a new name, Merge puts it and everything under it into another node.
// Both go through the workspace, which writes the topics file; a failure is
// told and leaves the topics as they were. Application-modal and deleted when
// closed; its opener calls load once it is made.
class TopicsWindow : public QDialog {
    Q_OBJECT
  public:
    // The tree's columns; room is left beside them for more.
    enum Column { TopicColumn, QuestionsColumn };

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

  private:
    QTreeWidget* topicTree = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameBox = nullptr;
    QPushButton* renameButton = nullptr;
    QLabel* intoLabel = nullptr;
    QComboBox* intoBox = nullptr;
    QPushButton* mergeButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The chosen node's name to edit and the nodes it may go into.
    void showChosenTopic();
    // Tells a failure or what the topics file has to tell; true on success.
    bool toldOutcome(const exam::Status& status);
    // Fills the tree again and chooses the node at `path`.
    void reloadAt(const exam::TopicPath& path);

    workspace::ExamWorkspace& workspace_;
    Platform& platform_;
};
