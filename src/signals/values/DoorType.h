#pragma once

// DoorControl.Door: the two door buttons; DoorControl aliases this type.
enum class DoorControlDoor : int { UP = 0, DOWN = 1 };
