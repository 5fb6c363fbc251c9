"""harden.py's changes only ever stand in somebody's way, its drawings keep
their cells when written back, and the tuning never takes a door press that
goes beyond the swaps allowed for a swap within them."""
import pathlib
import random
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cabin  # noqa: E402
import harden  # noqa: E402
import tune  # noqa: E402

# The rear aisle is full of slow passengers: the two key characters of the
# lower half get out in time only through the front door.
DOOR_DRAWING = """# A door test cabin.
turns 9
swaps 2
required 1
##  ##  ##  E   ##  ##  ##
f2  s1  f1  |   s2  f3  .
s3  f1  .   |   S1  f2* s1
f3  s2  .   |   s3  f2  .
s2  s1  f1* |   f3* s3  s2
.   .   f3  |S2 f2  .   f1
f2  s3  s1  |S1 s1  f2  .
s1  f3  .   |S3 f2  s2  f3
##  ##  ##  E   ##  ##  ##
"""

# Two slow passengers in the rear aisle: at 9 turns three stars take two
# drags and the rear door.
BEYOND_DRAWING = """turns 9
swaps 2
required 1
##  ##  ##  E   ##  ##  ##
f2  s1  f1  |   s2  f3  .
s3  f1  .   |   S1  f2* s1
f3  s2  f2  |   s3  f2  .
.   s1  f3  |   f2  .   s2
s2  .   f1* |   f3* s3  f1
f2  s3  s1  |S2 s1  f2  .
s1  f3  .   |S1 f2  s2  f3
##  ##  ##  E   ##  ##  ##
"""


def fixed(drawing):
    """What no change may touch: walls, exits, aisles, where the key
    characters sit (a key character may become a quicker kind)."""
    return [(r, x, base, suffix) for r, x, base, suffix in drawing.cells() if base in ("##", "E")] + [
        (r, x, "*" in suffix, base.startswith("|")) for r, x, base, suffix in drawing.cells()]


class Changes(unittest.TestCase):
    def test_a_drawing_is_written_back_as_it_was_read(self):
        drawing = harden.Drawing(DOOR_DRAWING)
        self.assertEqual(cabin.build(drawing.text()), cabin.build(DOOR_DRAWING))
        self.assertEqual(len(drawing.rows), 9)

    def test_changes_keep_the_cabin_and_its_key_characters(self):
        rng = random.Random(7)
        drawing = harden.Drawing(DOOR_DRAWING)
        before = fixed(drawing)
        passengers = len(cabin.build(drawing.text())["PredefinedEntities"])
        for _ in range(40):
            harden.mutate(drawing, rng)
            level = cabin.build(drawing.text())
            self.assertEqual(fixed(drawing), before)
            self.assertGreaterEqual(len(level["PredefinedEntities"]), passengers)
            passengers = len(level["PredefinedEntities"])
        self.assertGreater(passengers, len(cabin.build(DOOR_DRAWING)["PredefinedEntities"]))


class DoorPresses(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.solver = tune.Solver(tune.find_tool(), 2, 60, DOOR_DRAWING)

    def test_a_door_press_beyond_the_swaps_is_not_within_them(self):
        # Three swaps, which two swaps allowed do not give: no turns from 8
        # to 10 make it a level of two.
        beyond = tune.Solver(tune.find_tool(), 2, 60, BEYOND_DRAWING)
        self.assertEqual(beyond.minimum(9, 1, 2, "GOOD"), 3)
        with self.assertRaises(tune.TuneError):
            tune.three_star_turns(beyond, 2, 8, 10, exact=True)

    def test_the_door_is_part_of_the_three_stars(self):
        answer = self.solver.solve(12, 1, 3)["GOOD"]
        self.assertEqual(answer["swaps"], 2)
        self.assertEqual(answer["close"], ["down"])


if __name__ == "__main__":
    unittest.main()
