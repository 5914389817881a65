#!/usr/bin/python3
"""Checks the page's style sheet (dot/page/page.css) with a CSS parser
(tinycss2, Debian's python3-tinycss2): every rule and every declaration
must parse, every block must close, and no property may be written twice in
one rule (the second silently wins).

usage: style_check.py STYLE_SHEET
"""
import re
import sys

import tinycss2


def problems(text):
    found = []
    rules = tinycss2.parse_stylesheet(text, skip_comments=True, skip_whitespace=True)

    def check(rule_list, where):
        for rule in rule_list:
            if rule.type == "error":
                found.append("%s line %d: %s" % (where, rule.source_line, rule.message))
            elif rule.type == "at-rule":
                if rule.content is not None:
                    check(tinycss2.parse_rule_list(rule.content, skip_comments=True, skip_whitespace=True),
                          "@%s" % rule.lower_at_keyword)
            elif rule.type == "qualified-rule":
                selector = tinycss2.serialize(rule.prelude).strip()
                seen = set()
                for d in tinycss2.parse_declaration_list(rule.content, skip_comments=True, skip_whitespace=True):
                    if d.type == "error":
                        found.append("%s line %d (%s): %s" % (where, d.source_line, selector, d.message))
                    elif d.type == "declaration":
                        if d.lower_name in seen:
                            found.append("%s line %d (%s): %s given twice" % (where, d.source_line, selector,
                                                                              d.lower_name))
                        seen.add(d.lower_name)
                        if not [t for t in d.value if t.type not in ("whitespace", "comment")]:
                            found.append("%s line %d (%s): %s has no value" % (where, d.source_line, selector,
                                                                               d.lower_name))
    check(rules, "top")
    # An unclosed block swallows the rest of the sheet without an error.
    code = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    if code.count("{") != code.count("}"):
        found.append("%d { against %d }" % (code.count("{"), code.count("}")))
    return found


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        found = problems(f.read())
    for line in found:
        print("%s: %s" % (sys.argv[1], line))
    if found:
        sys.exit(1)
    print("%s: parses, no property twice in a rule" % sys.argv[1])


if __name__ == "__main__":
    main()
