// IGameModel: the level in play, its swap counter and the end of a run.
#pragma once

class IMap;

class IGameModel {
 public:
  virtual ~IGameModel() = default;
  // None (null) until the first level is selected.
  virtual IMap* ActiveMap() const = 0;
  // Counted from 0.
  virtual int Level() const = 0;
  virtual void Swap() = 0;
  virtual void UndoSwap() = 0;
};
