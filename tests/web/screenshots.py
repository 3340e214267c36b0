"""Screenshots of the page for the documentation: a phone (360 x 740 CSS
pixels at scale 2) and a desktop window, each after a calculation, light and
dark. Run: /usr/bin/python3 tests/web/screenshots.py SITE_DIR OUT_DIR
"""
import sys
from pathlib import Path

import browser as web
from browser import Browser, served


def take(page, url, out, name, view, scheme):
    page.cdp("Emulation.setDeviceMetricsOverride", web.VIEWS[view])
    page.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
    page.open(url)
    page.type_nets(("40", "30", "60"))
    page.field("calculate").click()
    web.wait_for(page, lambda: page.field("score1").get_property("value") != "")
    page.driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
    path = out / f"screenshot-web-{name}.png"
    path.write_bytes(page.driver.get_screenshot_as_png())
    return path


def main(argv):
    web.require_browser()
    site, out = Path(argv[1]), Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    with served(site) as url:
        page = Browser("tr-TR")
        try:
            for view in web.VIEWS:
                print(take(page, url, out, view, view, "light"))
                print(take(page, url, out, f"{view}-dark", view, "dark"))
        finally:
            page.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
