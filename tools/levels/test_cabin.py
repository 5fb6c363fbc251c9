"""The drawings and the level files say the same: every content level drawn
and built again gives its cells, passengers and counters back, and a
drawing that cannot be a level is refused with the line it is on."""
import json
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cabin  # noqa: E402

LISTS = ("AvailableExits", "GangwayFields", "WallFields", "PredefinedEntities", "MapTileModifiers", "PriorityFields")
COUNTERS = ("Size", "TotalSwaps", "Turns", "Required", "SplittingGangwayPos")


def canonical(level):
    return ({k: level[k] for k in COUNTERS},
            {k: sorted(json.dumps(v, sort_keys=True) for v in level.get(k, [])) for k in LISTS})


class CabinDrawings(unittest.TestCase):
    def test_every_content_level_survives_a_drawing(self):
        levels = sorted(cabin.DATA.glob("Level_*.txt"))
        self.assertGreaterEqual(len(levels), 10)
        for path in levels:
            with self.subTest(level=path.name):
                level = json.loads(path.read_text(encoding="utf-8"))
                self.assertEqual(canonical(cabin.build(cabin.draw(level))), canonical(level))

    def test_every_kept_drawing_is_its_level_file(self):
        drawings = sorted((cabin.ROOT / "tools" / "levels" / "cabins").glob("Level_*.cabin"))
        self.assertGreaterEqual(len(drawings), 50)
        for drawing in drawings:
            with self.subTest(drawing=drawing.name):
                level = json.loads((cabin.DATA / (drawing.stem + ".txt")).read_text(encoding="utf-8"))
                built = cabin.build(drawing.read_text(encoding="utf-8"), str(drawing))
                self.assertEqual(canonical(built), canonical(level))

    def test_a_drawing_gives_the_cells_it_shows(self):
        level = cabin.build("turns 9\nswaps 1\nrequired 1\n## E  ##\ns1* |~ f2+\n.  |f1 F3\n")
        self.assertEqual(level["Size"], {"x": 3, "y": 3})
        self.assertEqual(level["AvailableExits"], [{"x": 1, "y": 2}])
        self.assertEqual(level["MapTileModifiers"], [{"GridPosition": {"x": 1, "y": 1}, "Type": 1}])
        self.assertEqual(level["PriorityFields"], [{"x": 2, "y": 1}])
        by_cell = {(p["GridPosition"]["x"], p["GridPosition"]["y"]): p for p in level["PredefinedEntities"]}
        self.assertEqual(sorted(by_cell), [(0, 1), (1, 0), (2, 0), (2, 1)])
        self.assertTrue(by_cell[(0, 1)]["Values"]["IsKeyCharacter"])
        self.assertEqual(by_cell[(1, 0)]["AssetId"], "GameElements/FastPassenger1")
        self.assertIn({"x": 1, "y": 0}, level["GangwayFields"])

    def test_a_drawing_that_is_no_level_is_refused_with_its_line(self):
        cases = {
            "ragged row": ("turns 9\nswaps 1\nrequired 1\n## E\ns1\n", ":5:"),
            "unknown cell": ("turns 9\nswaps 1\nrequired 1\n## E q\n", "'q'"),
            "key wall": ("turns 9\nswaps 1\nrequired 1\n##* E\n", "key character"),
            "no turns": ("swaps 1\nrequired 1\n## E\n", "'turns'"),
        }
        for name, (text, message) in cases.items():
            with self.subTest(name):
                with self.assertRaises(cabin.DrawingError) as raised:
                    cabin.build(text)
                self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
