// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/topics/TopicTree.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Which topics Practice draws from: the loaded exam's topic tree with a check
// box at every node. A node checked holds its questions and its children's:
// checking a node checks everything under it, and clearing one clears the
// nodes above it too. Every node checked is all topics, questions without a
// topic included. Application-modal and deleted
// when closed; the choice is handed on by `finished`, read with chosenTopics().
class TopicChoiceWindow : public QDialog {
    Q_OBJECT
  public:
    // `tree` as topics::topicTree gives it; `chosen` the nodes chosen so far,
    // none for all topics.
    TopicChoiceWindow(const std::vector<topics::TopicNode>& tree,
                      const std::optional<std::vector<exam::TopicPath>>& chosen,
                      QWidget* parent = nullptr);

    // The highest checked node of every branch; none when every node is
    // checked (all topics). An empty list: nothing checked.
    std::optional<std::vector<exam::TopicPath>> chosenTopics() const;
    // Checks or clears a node and everything under it.
    void setChecked(const exam::TopicPath& node, bool on);
    void checkAll(bool on);

  private:
    QLabel* topicsLabel = nullptr;
    QTreeWidget* topicTree = nullptr;
    QPushButton* allButton = nullptr;
    QPushButton* noneButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    std::vector<std::pair<exam::TopicPath, QTreeWidgetItem*>> items_;
    bool settingSubtree_ = false;
};
