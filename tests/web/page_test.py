#!/usr/bin/python3
"""The page in headless Chromium, used as a person uses it.

The page is served from a loopback port of its own. What the page shows
for the figures typed into it is compared with the same design made
natively: the complete design with `loma --format json`, wloma's lossless
figures with web_reference (the module's own code, built for this machine).
Every test ends with the browser's console free of errors.

    /usr/bin/python3 tests/web/page_test.py --site build/web/web/site --loma build/native/console/loma \\
        --reference build/native/tests/web/web_reference --tables data
"""
import argparse
import json
import os
import subprocess
import sys
import unittest
from urllib.parse import parse_qs, urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

options = None

# The two C libraries round some functions differently in the last bit
# (Emscripten's musl and libc++ against Debian's glibc and libstdc++: sin and
# cos for 3 % of the electrical lengths, hypot for 14 %, complex division for
# 59 %; bench/web/run counts them). wloma's figures of
# the designs below meet none of those arguments and are compared to the bit,
# which also shows that both builds group the core's arithmetic alike. The
# complete design divides complex numbers at every step and is compared to:
DESIGN_TOLERANCE = 1e-12


# The module's names of the figures that the query names otherwise.
MODULE_NAMES = {"ground-loss": "ground_loss", "capacitor-q": "capacitor_q", "power": "power"}
MODES = {"full": 0, "matching": 1, "coil": 2}


def classic_reference(design):
    """wloma's figures for `design` (the page's query: field ids and texts)."""
    figures = {"mode": MODES[design.get("mode", "full")], "gap": int(design.get("gap", "0"))}
    for id, text in design.items():
        if id not in ("mode", "gap", "conductor"):
            figures[MODULE_NAMES.get(id, id)] = float(text.replace(",", "."))
    result = subprocess.run([options.reference], input=json.dumps(figures) + "\n", capture_output=True,
                            text=True, cwd=options.tables, check=True)
    return json.loads(result.stdout)["classic"]


def loma_reference(design):
    """`loma --format json` for `design`: the query's names are its options."""
    arguments = [options.loma, "--format", "json"]
    mode = design.get("mode", "full")
    if mode != "full":
        arguments.append({"matching": "--matching", "coil": "--coil-only"}[mode])
    for id, text in design.items():
        if id != "mode":
            arguments += [f"--{id}", text.replace(",", ".")]
    # Status 1 is a design that has no network to build; its JSON still comes.
    result = subprocess.run(arguments, capture_output=True, text=True, cwd=options.tables)
    if result.returncode not in (0, 1):
        raise AssertionError(f"loma {arguments[1:]} ended with {result.returncode}: {result.stderr}")
    return json.loads(result.stdout)


def query(design):
    return "?" + "&".join(f"{id}={text}" for id, text in design.items())


FULL = {"mode": "full", "length": "2.5", "diameter": "10", "frequency": "7.1", "impedance": "50", "wire": "1.2",
        "coil": "50"}


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = browser.served(options.site)
        cls.driver, cls.base = cls.session.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.assertEqual(browser.console_errors(self.driver), [], "the console has errors")

    # -- as a user does it --------------------------------------------------

    def open(self, query=""):
        self.driver.set_window_size(1200, 900)
        browser.open_page(self.driver, self.base + query)

    def element(self, id):
        return self.driver.find_element(By.ID, id)

    def type_into(self, id, text):
        field = self.element(id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.BACKSPACE)
        field.send_keys(text)

    def value(self, id):
        """The full value of an <output>, as the page holds it."""
        text = self.element(id).get_attribute("data-value")
        self.assertIsNotNone(text, f"{id} shows no figure")
        return float(text)

    def shown(self, id):
        return self.element(id).is_displayed()

    def check_classic(self, design, outputs):
        """wloma's lossless figures on the page equal the native ones, to the bit."""
        expected = classic_reference(design)
        self.assertTrue(expected["ok"], f"reference refused {design}: {expected}")
        for output, key in outputs:
            self.assertEqual(self.value(output), expected[key],
                             f"{output}: expected {expected[key]!r}, page has {self.value(output)!r}")

    def close_to(self, output, value):
        self.assertLessEqual(abs(self.value(output) - value), DESIGN_TOLERANCE * abs(value),
                             f"{output}: loma gives {value!r}, the page {self.value(output)!r}")

    def check_design(self, design):
        """The page's complete design equals loma's JSON: the recommended
        network with its coil, power and band, and the other networks."""
        expected = loma_reference(design)
        if design.get("mode") == "coil":
            coil = expected["coil"]
            for output, key in [("coil-turns", "turns"), ("coil-length", "coil_length"),
                                ("coil-wire-length", "wire_length"), ("coil-resistance", "coil_resistance"),
                                ("coil-self-resonance", "self_resonance"), ("coil-q", "coil_q")]:
                if coil[key] is None:
                    self.assertEqual(self.element(output).get_attribute("data-value"), "null", output)
                else:
                    self.close_to(output, coil[key])
            return
        others = [row.get_attribute("data-form")
                  for row in self.driver.find_elements(By.CSS_SELECTOR, "#others tbody tr")]
        self.assertEqual(others, [n["form"] for i, n in enumerate(expected["networks"])
                                  if i != expected["recommended"]])
        remarks = [item.text for item in self.driver.find_elements(By.CSS_SELECTOR, "#remarks li")]
        if expected["recommended"] is None:
            self.assertFalse(self.shown("network-part"), "no network can be recommended")
            self.assertEqual(remarks, expected["remarks"])
            return
        network = expected["networks"][expected["recommended"]]
        self.assertEqual(remarks, expected["remarks"] + network["remarks"])
        rows = [("network-L", network["L"]), ("network-C", network["C"]),
                ("network-efficiency", network["efficiency"]), ("network-swr", network["swr"]),
                ("inductor-voltage", network["voltages"]["inductor"]),
                ("capacitor-current", network["currents"]["capacitor"]),
                ("coil-turns", network["turns"]), ("coil-q", network["coil_q"]),
                ("coil-self-resonance", network["self_resonance"]),
                ("split-coil", network["power_split"]["coil"])]
        if network["bandwidth"] is not None:
            rows.append(("network-bandwidth", network["bandwidth"]))
        for output, value in rows:
            self.close_to(output, value)
        self.assertEqual(self.element("schematic").get_attribute("data-form"), network["form"])

    # -- tests ----------------------------------------------------------------

    def test_full_design_typed_with_tab_and_comma(self):
        self.open()
        self.element("length").click()
        # Tab goes through the six figures in wloma's order; the impedance's
        # 50.0 is selected when Tab reaches it, so typing replaces it.
        self.driver.switch_to.active_element.send_keys("2.5", Keys.TAB, "10", Keys.TAB, "7,1", Keys.TAB, "50",
                                                       Keys.TAB, "1.2", Keys.TAB, "50")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "coil")
        design = {**FULL, "frequency": "7,1"}
        self.check_classic(design, [("element-r", "r"), ("element-X", "X"), ("classic-C", "C"),
                                    ("classic-L", "L"), ("classic-turns", "turns")])
        self.check_design(design)
        address = parse_qs(urlparse(self.driver.current_url).query)
        self.assertEqual(address["frequency"], ["7,1"], "the address keeps the design as typed")

        # Enter and the button recompute in place; the page is not reloaded.
        self.driver.execute_script("window.stayed = true")
        self.element("coil").send_keys(Keys.ENTER)
        self.element("calculate").click()
        self.assertTrue(self.driver.execute_script("return window.stayed === true"), "Enter reloaded the page")
        self.assertTrue(self.shown("schematic"))

    def test_usage_modes(self):
        # Each row: the mode's radio button, what is typed, wloma's figures
        # that the page shows, the fields the mode leaves disabled.
        rows = [
            ("full, lossy parts and ground", "mode-full",
             {**FULL, "length": "1.2", "frequency": "3.6", "ground-loss": "10", "capacitor-q": "500",
              "power": "400", "conductor": "aluminium"},
             [("classic-C", "C"), ("classic-L", "L"), ("classic-turns", "turns")], ["resistance", "inductance"]),
            ("matching only", "mode-matching",
             {"mode": "matching", "frequency": "14.2", "impedance": "50", "resistance": "25", "reactance": "-120",
              "wire": "1.2", "coil": "30"},
             [("classic-C", "C"), ("classic-L", "L"), ("classic-turns", "turns")], ["length", "diameter"]),
            ("coil only", "mode-coil",
             {"mode": "coil", "inductance": "10", "wire": "1", "coil": "50"},
             [("classic-turns", "turns")], ["length", "diameter", "impedance", "ground-loss"]),
            ("coil only, Q at a frequency", "mode-coil",
             {"mode": "coil", "inductance": "10", "wire": "1", "coil": "50", "frequency": "7.1"},
             [("classic-turns", "turns")], ["length", "diameter", "impedance", "ground-loss"]),
        ]
        for name, radio, design, outputs, unused in rows:
            with self.subTest(name):
                self.open()
                self.element(radio).click()
                for id, text in design.items():
                    if id == "conductor":
                        self.choose("conductor", text)
                    elif id != "mode":
                        self.type_into(id, text)
                self.check_classic(design, outputs)
                self.check_design(design)
                for id in unused:
                    self.assertFalse(self.element(id).is_enabled() and self.shown(id),
                                     f"{name}: {id} should be disabled or out of sight")
                self.assertEqual(self.shown("element-part"), radio == "mode-full")

    def choose(self, id, value):
        """Picks an option of a <select> by its value, as the keyboard does."""
        self.driver.execute_script(
            "const s = document.getElementById(arguments[0]); s.value = arguments[1];"
            "s.dispatchEvent(new Event('change', {bubbles: true}))", id, value)

    def test_gap_changes_the_coil(self):
        self.open(query(FULL))
        turns = {}
        for choice, gap in [("0", "0"), ("2", "2"), ("custom", "7")]:
            with self.subTest(gap=gap):
                self.choose("gap", choice)
                if choice == "custom":
                    self.assertTrue(self.shown("custom-gap"))
                    self.type_into("custom-gap", gap)
                design = {**FULL, "gap": gap}
                self.check_classic(design, [("classic-turns", "turns")])
                self.check_design(design)
                turns[gap] = self.value("classic-turns")
                self.assertEqual(parse_qs(urlparse(self.driver.current_url).query)["gap"], [gap])
        self.assertLess(turns["0"], turns["2"], "a gap between turns needs more turns")
        self.assertLess(turns["2"], turns["7"])

    def test_address_opens_the_design(self):
        design = {"mode": "matching", "frequency": "3.6", "impedance": "50", "resistance": "0.5",
                  "reactance": "-1500", "wire": "2", "coil": "80", "gap": "1", "conductor": "silver"}
        self.open(query(design))
        self.assertTrue(self.element("mode-matching").is_selected())
        self.assertEqual(self.element("conductor").get_attribute("value"), "silver")
        self.check_classic(design, [("classic-C", "C"), ("classic-L", "L"), ("classic-turns", "turns")])
        self.check_design(design)

    def test_one_design_without_the_other(self):
        # r = R: wloma's formulas divide by R - r and refuse; the complete
        # design says why no L-network matches.
        design = {"mode": "matching", "frequency": "7.1", "impedance": "50", "resistance": "50", "reactance": "0",
                  "wire": "1.2", "coil": "50"}
        self.open(query(design))
        self.assertEqual(self.element("classic-warning").text, "Matching calculation Error")
        self.assertFalse(self.shown("classic-figures"))
        self.check_design(design)

    def test_bad_input(self):
        self.open(query(FULL))
        self.assertTrue(self.shown("figures"))
        rows = [
            ("a word", "frequency", "7.1x", "not a number"),
            ("two points", "length", "2.5.1", "not a number"),
            ("custom gap not whole", "custom-gap", "1.5", "whole number"),
        ]
        for name, id, text, message in rows:
            with self.subTest(name):
                if id == "custom-gap":
                    self.choose("gap", "custom")
                good = self.element(id).get_attribute("value")
                self.type_into(id, text)
                self.assertIn(message, self.element(f"{id}-message").text)
                self.assertEqual(self.element(id).get_attribute("aria-invalid"), "true")
                self.assertFalse(self.shown("figures"), f"{name}: nothing is computed from it")
                self.type_into(id, good or "0")
                self.assertEqual(self.element(f"{id}-message").text, "")
                self.assertTrue(self.shown("figures"), f"{name}: the design is back once it is mended")
        # A number the design library refuses: its message beside the field.
        self.type_into("power", "-5")
        self.assertIn("power", self.element("power-message").text)
        self.assertFalse(self.shown("network-part"))
        self.type_into("power", "100")
        # A zero figure is a number: the core refuses it with wloma's message.
        self.type_into("coil", "0")
        self.assertEqual(self.element("status").text, "Parameters are not enough for calculation.")
        self.assertFalse(self.shown("figures"))

    def test_phone_width(self):
        # A phone's screen, as the browser's device emulation gives it (a
        # window cannot be made that narrow).
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        try:
            self.check_phone_width()
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def check_phone_width(self):
        browser.open_page(self.driver, self.base + query(FULL))
        inner = self.driver.execute_script("return window.innerWidth")
        wide = self.driver.execute_script("return document.documentElement.scrollWidth")
        self.assertLessEqual(wide, inner, f"the page is {wide} px wide in a {inner} px window")
        for id in ("length", "coil", "schematic"):
            box = self.element(id).rect
            self.assertLessEqual(box["x"] + box["width"], inner, f"{id} reaches past the window's edge")


def main():
    global options
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--loma", required=True)
    parser.add_argument("--tables", required=True)
    options, rest = parser.parse_known_args()
    for program in ("reference", "loma"):
        path = os.path.abspath(getattr(options, program))
        setattr(options, program, path)
        if not os.access(path, os.X_OK):
            print(f"page_test: {path} is missing: build the native preset first", file=sys.stderr)
            return 1
    return 0 if unittest.main(argv=[sys.argv[0]] + rest, exit=False).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
