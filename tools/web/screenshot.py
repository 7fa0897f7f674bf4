#!/usr/bin/python3
"""The page's picture in the README, docs/web.png: the design 2.5 m, 10 mm,
7.1 MHz, 50 ohm, 1.2 mm wire on a 50 mm coil, opened from its address in
headless Chromium (the driver of the browser tests), the whole page at
1200 pixels wide.

    /usr/bin/python3 tools/web/screenshot.py build/web/web/site docs/web.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

DESIGN = "?mode=full&length=2.5&diameter=10&frequency=7.1&impedance=50&wire=1.2&coil=50"


def main():
    if len(sys.argv) != 3:
        print("usage: screenshot.py SITE PICTURE", file=sys.stderr)
        return 2
    site, picture = sys.argv[1:]
    with browser.served(site, 1200, 900) as (driver, base):
        browser.open_page(driver, base + DESIGN)
        height = driver.execute_script("return document.documentElement.scrollHeight")
        driver.set_window_size(1200, height)
        driver.save_screenshot(picture)
        errors = browser.console_errors(driver)
        if errors:
            print("console errors:", errors, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
