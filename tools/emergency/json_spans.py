# Where each value of a JSON text that may hold // comments begins and ends, so that a script can
# replace a few values and keep the rest of the text (and its comments) as it is.
import re

class P:
    def __init__(s, t): s.t = t; s.i = 0
    def ws(s):
        t = s.t
        while s.i < len(t):
            c = t[s.i]
            if c in " \t\r\n": s.i += 1
            elif t.startswith("//", s.i):
                j = t.find("\n", s.i); s.i = len(t) if j < 0 else j + 1
            else: break
    def value(s):
        """Returns (start, end, children) where children is dict or list of spans."""
        s.ws(); t = s.t; st = s.i; c = t[s.i]
        if c == "{":
            s.i += 1; kids = {}
            s.ws()
            if t[s.i] == "}": s.i += 1; return (st, s.i, kids)
            while True:
                s.ws(); k = s.string(); s.ws(); assert t[s.i] == ":"; s.i += 1
                kids[k] = s.value(); s.ws()
                if t[s.i] == ",": s.i += 1; continue
                assert t[s.i] == "}"; s.i += 1; return (st, s.i, kids)
        if c == "[":
            s.i += 1; kids = []
            s.ws()
            if t[s.i] == "]": s.i += 1; return (st, s.i, kids)
            while True:
                kids.append(s.value()); s.ws()
                if t[s.i] == ",": s.i += 1; continue
                assert t[s.i] == "]"; s.i += 1; return (st, s.i, kids)
        if c == '"':
            s.string(); return (st, s.i, None)
        m = re.compile(r'-?[0-9.eE+\-]+|true|false|null').match(t, s.i)
        s.i = m.end(); return (st, s.i, None)
    def string(s):
        t = s.t; assert t[s.i] == '"'; j = s.i + 1
        while t[j] != '"':
            j += 2 if t[j] == "\\" else 1
        v = t[s.i + 1:j]; s.i = j + 1; return v

def tree(text):
    return P(text).value()

def indent_of(text, pos):
    line_start = text.rfind("\n", 0, pos) + 1
    return len(text[line_start:pos]) - len(text[line_start:pos].lstrip(" "))
