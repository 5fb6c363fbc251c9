// GridMath: conversion between cells and world positions. A cell is 2.5
// world units wide and 3.5 high; world to cell rounds half to even.
#pragma once

#include "engine/math/Vector.h"

namespace GridMath {

inline constexpr float CellWidth = 2.5f;
inline constexpr float CellHeight = 3.5f;

engine::Vector3 GridToWorldPosition(engine::Vector2 cell);
engine::Vector3 GridToWorldPosition(float x, float y);
engine::Vector2 WorldToGridPosition(engine::Vector3 world);

}  // namespace GridMath
