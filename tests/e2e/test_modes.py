"""Copies made by other programs, handled in each mode by the real application."""

import unittest

from harness import Desktop, needs_binary, wait_for


@needs_binary
class ModesTest(unittest.TestCase):
    def test_cuewise_records_each_copy_with_its_detected_type(self):
        with Desktop() as desktop:
            desktop.copy("present at launch")
            desktop.start()
            cases = [("https://example.org/page", None, "URL"), ("someone@example.org", None, "Email"),
                     ("#FF8000", None, "Color"), ("12*(3+4)", None, "Math"),
                     ("Hello world", "<p>Hello <b>world</b></p>", "Rich Text"), ("plain words here", None, None)]
            for count, (text, html, detected) in enumerate(cases, start=1):
                desktop.copy(text, html=html)
                history = desktop.wait_for_history(count)
                self.assertEqual(history[-1]["text"], text)
                self.assertEqual(history[-1]["mode"], "cuewise")
                self.assertEqual(history[-1].get("detectedType"), detected, text)
            self.assertNotIn("present at launch", [entry["text"] for entry in desktop.history()])

    def test_plain_text_mode_writes_the_purified_text_back(self):
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            copied = "  first   line  \n\n\n\nsecond 你 好  "
            desktop.copy(copied, html="<p>first line</p>")
            history = desktop.wait_for_history(1)
            self.assertEqual(history[0]["text"], copied)
            self.assertEqual(history[0]["mode"], "plainText")
            wait_for(lambda: desktop.clipboard_text() == "first line\n\nsecond 你好", what="the purified text")

    def test_a_copy_of_html_alone_is_handled_by_the_text_it_shows(self):
        with Desktop() as desktop:
            desktop.start()
            desktop.copy(html="<meta charset='utf-8'><p>Grüße <b>aus</b> Köln</p><p>https://example.org/x</p>")
            history = desktop.wait_for_history(1)
            self.assertEqual(history[0]["text"], "Grüße aus Köln\nhttps://example.org/x")
            self.assertEqual(history[0]["mode"], "cuewise")
            self.assertEqual(history[0].get("detectedType"), "Rich Text")
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            desktop.copy(html="<div>one <i>line</i></div><div>two</div>")
            history = desktop.wait_for_history(2)
            self.assertEqual(history[1]["text"], "one line\ntwo")
            self.assertEqual(history[1]["mode"], "plainText")
            wait_for(lambda: desktop.clipboard_text() == "one line\ntwo", what="the shown text written back as plain text")

    def test_disabled_mode_records_nothing(self):
        with Desktop() as desktop:
            app = desktop.start()
            self.assertEqual(desktop.set_mode("disabled").returncode, 0)
            desktop.copy("someone@example.org")
            desktop.set_mode("cuewise")
            desktop.copy("https://example.org/after")
            history = desktop.wait_for_history(1)
            self.assertEqual([entry["text"] for entry in history], ["https://example.org/after"])
            self.assertIsNone(app.process.poll())

    def test_secret_and_non_text_copies_leave_no_trace(self):
        with Desktop() as desktop:
            desktop.start()
            desktop.copy("correct horse battery staple", secret=True)
            desktop.copy(image=True)
            desktop.copy("marker after the secret")
            history = desktop.wait_for_history(1)
            self.assertEqual([entry["text"] for entry in history], ["marker after the secret"])
            self.assertNotIn("battery", desktop.history_on_disk())


if __name__ == "__main__":
    unittest.main()
