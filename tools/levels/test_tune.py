"""tune.py's choices hold against the solver: at the turns chosen three stars
need exactly the swaps asked and one swap less is not enough, the pass needs
a swap, and the header it writes keeps the drawing's cells and comments."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cabin  # noqa: E402
import tune  # noqa: E402

# Two key characters behind slow passengers, one aisle, exits at both ends.
DRAWING = """# A test cabin.
turns 30
swaps 2
required 1
##  ##  E   ##  ##
s3  s1* |   f1  s2
s2  f2  |   s3  f3*
f1  s3  |   s2  s1
s2  f3  |   f2  .
##  ##  E   ##  ##
"""


class Tuning(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.solver = tune.Solver(tune.find_tool(), 2, 30, DRAWING)

    def test_the_turns_chosen_need_exactly_the_swaps_asked(self):
        stars, bottom, top = tune.three_star_turns(self.solver, 1, 4, 40, exact=True)
        self.assertEqual(stars, 1)
        self.assertLessEqual(bottom, top)
        for turns in (bottom, top):
            self.assertEqual(self.solver.minimum(turns, 1, 1, "GOOD"), 1)
            self.assertIsNone(self.solver.minimum(turns, 1, 0, "GOOD"))
        self.assertIsNone(self.solver.minimum(bottom - 1, 1, 1, "GOOD"))

    def test_the_pass_needs_a_swap(self):
        _, bottom, _ = tune.three_star_turns(self.solver, 1, 4, 40, exact=True)
        required = tune.choose_required(self.solver, bottom, 1, 1)
        self.assertGreaterEqual(self.solver.minimum(bottom, required, 1, "BAD"), 1)

    def test_the_header_is_rewritten_and_the_cells_kept(self):
        text = tune.write_header(DRAWING, 17, 3, 2)
        self.assertTrue(text.startswith("# A test cabin.\nturns 17\nswaps 3\nrequired 2\n"))
        level = cabin.build(text)
        self.assertEqual((level["Turns"], level["TotalSwaps"], level["Required"]), (17, 3, 2))
        self.assertEqual(level["PredefinedEntities"], cabin.build(DRAWING)["PredefinedEntities"])


if __name__ == "__main__":
    unittest.main()
