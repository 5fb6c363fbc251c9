/*
 * Numbers the kinds of tile modifier, 0 meaning none.
 */
#pragma once

enum class MapTileModifierType : int { EMPTY = 0, SPILLED_DRINK = 1 };
