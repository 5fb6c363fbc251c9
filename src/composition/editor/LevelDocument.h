// LevelDocument: the level being edited, as its level text, with the history
// of every edit: each change is a new text, so undo and redo give back
// exactly what the board showed, whichever tool made the change.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class LevelDocument final {
 public:
  // Undo goes back at most this many edits; older ones are forgotten.
  static constexpr std::size_t MaxHistory = 500;

  explicit LevelDocument(std::string text);

  const std::string& Text() const { return texts_[current_]; }
  // A new state after an edit; the redo steps are dropped. An equal text is
  // no change and returns false.
  bool Commit(std::string text);
  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < texts_.size(); }
  // False when there is nothing to undo or redo.
  bool Undo();
  bool Redo();

  // Whether the text differs from what was saved (or opened) last.
  bool Modified() const { return Text() != saved_; }
  void MarkSaved() { saved_ = Text(); }

 private:
  std::vector<std::string> texts_;
  std::size_t current_ = 0;
  std::string saved_;
};
