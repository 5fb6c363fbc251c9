// Text: a UI label drawn with the engine's font (DejaVu Sans unless the
// engine options name another). It shows either a literal string or a term
// key of the localisation with format arguments ("{0}", "{1}" ... in the
// translation replaced by them); a term text follows a language switch by
// itself, without a connection to keep: it translates again when the
// localisation's revision has moved on since it last looked, which it checks
// whenever it is drawn or read. Templates give it the localisation at
// injection (ILocalization from the container, when one is registered);
// without one, a term text shows its key. The backend caches each rendered
// run by font, size, text and wrap width, so an unchanged label costs
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/Graphic.h"

namespace engine {

class ILocalization;

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  float fontSize = 48.0f;  // canvas units
  bool bold = false;
  bool wrap = true;  // wrap at the rectangle's width
  TextAlignment alignment = TextAlignment::MiddleCenter;

  // What is shown (UTF-8): the literal, or the term translated and formatted.
  const std::string& GetText() const;
  // A literal string, shown as it is; clears the term.
  void SetText(std::string text);
  void SetTerm(std::string term, std::vector<std::string> args = {});
  // New arguments for the current term.
  void SetArgs(std::vector<std::string> args);
  // Empty for a literal text.
  const std::string& Term() const { return term_; }
  const std::vector<std::string>& Args() const { return args_; }

  // Where terms are looked up (not owned; it must outlive the text).
  void SetLocalization(const ILocalization* localization);

  // Fields "text" (a literal) or "term" and "args" (strings or numbers).
  void ReadFields(FieldReader& fields) override;
  void Inject(Container& container) override;

 private:
  std::string term_;
  std::vector<std::string> args_;
  const ILocalization* localization_ = nullptr;
  // The shown string, kept for term texts until the term, the arguments or
  // the localisation's revision change.
  mutable std::string text_;
  mutable std::uint64_t revision_ = 0;
  mutable bool stale_ = false;
};

}  // namespace engine
