"""Headless Chromium from Debian under Selenium, with a profile of its own.

    with browser() as driver: ...
    with served(site) as (driver, base): ...    (the page served as well)

The browser, its driver and its profile folder (and the server) are gone
when the block ends, whatever happens in it. The console is logged (goog:loggingPrefs), so that
console_errors() can tell what the page reported.
"""
import contextlib
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


@contextlib.contextmanager
def browser(width=1200, height=900):
    profile = tempfile.mkdtemp(prefix="loma-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     f"--user-data-dir={profile}", f"--window-size={width},{height}",
                     "--no-first-run", "--disable-extensions", "--hide-scrollbars"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = None
    try:
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        yield driver
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def console_errors(driver):
    """The console's entries of level SEVERE since the last call."""
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


@contextlib.contextmanager
def served(site, width=1200, height=900):
    """The page of `site` served on a free loopback port and a browser for
    it: yields (driver, base address). Both are gone when the block ends."""
    import serve

    server, base = serve.start(site)
    try:
        with browser(width, height) as driver:
            yield driver, base
    finally:
        server.shutdown()
        server.server_close()


def open_page(driver, address):
    """Opens the page and waits until its module is loaded and the design
    of the address, if any, is shown."""
    from selenium.webdriver.support.ui import WebDriverWait

    driver.get(address)
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return document.body.dataset.ready === 'yes'"))
