/*
 * Declares the tutorial signal, an empty struct whose type alone is the message.
 */
#pragma once

struct TutorialSignals {
  struct TutorialFailed {};
};
