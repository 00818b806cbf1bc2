"""Programs left out: a copy from a program on the `ignoredApplications` list (by its WM_CLASS or its
executable) is neither recorded nor handled, in any mode; copies from other programs are, and a
copy marked secret stays ignored whatever the list says."""

import subprocess
import unittest

from harness import Desktop, needs_binary, wait_for


def copy_with_xclip(desktop, text):
    """A copy by another program (xclip), which forks to serve it; returns once the fork owns the clipboard."""
    process = desktop.spawn(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
    process.communicate(text, timeout=10)


@needs_binary
class IgnoredApplicationsTest(unittest.TestCase):
    def test_a_listed_wm_class_is_neither_recorded_nor_handled(self):
        with Desktop() as desktop:
            desktop.write_settings(ignoredApplications="Vaultkeeper, bitwarden")
            desktop.start()
            # Cuewise: a link from the listed program shows no panel and leaves no entry.
            listed = desktop.copy("https://example.org/from-the-vault", wm_class=("vaultkeeper", "Vaultkeeper"))
            desktop.wait_served(listed)
            copy_with_xclip(desktop, "https://example.org/from-elsewhere")
            history = desktop.wait_for_history(1)
            self.assertEqual([entry["text"] for entry in history], ["https://example.org/from-elsewhere"])
            desktop.screenshot("ignored-applications-cuewise")

            # Plain text: the listed program's copy is not rewritten, the next one is.
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            listed = desktop.copy("  spaced   out  ", wm_class=("VAULTKEEPER", "Other"))
            desktop.wait_served(listed)
            self.assertEqual(desktop.clipboard_text(), "  spaced   out  ")
            copy_with_xclip(desktop, "  tidy   me  ")
            wait_for(lambda: desktop.clipboard_text() == "tidy me", what="the purified copy")
            history = desktop.wait_for_history(2)
            self.assertEqual([entry["text"] for entry in history][-1], "  tidy   me  ")
            self.assertEqual(len(history), 2)

            # Marked secret by a program not on the list: still ignored.
            secret = desktop.copy("correct horse battery staple", secret=True, wm_class=("editor", "Editor"))
            desktop.wait_served(secret, mime="x-kde-passwordManagerHint")
            copy_with_xclip(desktop, "last one")
            history = desktop.wait_for_history(3)
            self.assertNotIn("battery", " ".join(entry["text"] for entry in history))

    def test_a_listed_executable_is_left_out_and_an_empty_list_leaves_nobody_out(self):
        with Desktop() as desktop:
            # Qt's clipboard window carries no WM_CLASS: the X server names its process.
            desktop.write_settings(ignoredApplications="clipmara-test-copy")
            app = desktop.start()
            desktop.wait_served(desktop.copy("https://example.org/helper"))
            copy_with_xclip(desktop, "https://example.org/xclip")
            self.assertEqual([entry["text"] for entry in desktop.wait_for_history(1)], ["https://example.org/xclip"])
            app.stop()

            desktop.write_settings(ignoredApplications="")
            desktop.start()
            desktop.wait_served(desktop.copy("https://example.org/now-recorded"))
            self.assertEqual(desktop.wait_for_history(2)[-1]["text"], "https://example.org/now-recorded")


if __name__ == "__main__":
    unittest.main()
