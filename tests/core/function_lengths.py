#!/usr/bin/env python3
"""Lists the functions of C++ sources longer than a limit, counted from the
first line of the signature to the closing brace, and fails if there is one
not allowed by name. Functions inside class bodies count one by one; a class
body and braced data (a table after '=') are never counted as one.

    function_lengths.py [--over N] [--allow NAME]... FOLDER_OR_FILE...
"""
import argparse
import os
import re
import sys


def _blank(text):
    return ''.join(ch if ch == '\n' else ' ' for ch in text)


def stripped(text):
    """The source with comments, string and character literals and
    preprocessor lines blanked, every line break kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if c == '\n':
            out.append(c)
            i += 1
            line_start = True
            continue
        if c in ' \t':
            out.append(c)
            i += 1
            continue
        if line_start and c == '#':
            j = i
            while j < n and text[j] != '\n':
                j += 2 if text.startswith('\\\n', j) else 1
            out.append(_blank(text[i:j]))
            i = j
            continue
        line_start = False
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
        else:
            raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
            if raw and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == '_')):
                end = ')' + raw.group(1) + '"'
                j = text.find(end, i + raw.end())
                j = n if j < 0 else j + len(end)
            elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
                # a digit separator (1'000) follows a digit; a literal does not
                j = i + 1
                while j < n and text[j] != c and text[j] != '\n':
                    j += 2 if text[j] == '\\' else 1
                j = min(j + 1, n)
            else:
                out.append(c)
                i += 1
                continue
        out.append(_blank(text[i:j]))
        i = j
    return ''.join(out)


def _closing(text, at):
    depth = 0
    for k in range(at, len(text)):
        if text[k] == '{':
            depth += 1
        elif text[k] == '}':
            depth -= 1
            if depth == 0:
                return k
    return len(text) - 1


def functions(path):
    """(length, first line, last line, name) of each function defined in the file."""
    text = stripped(open(path, encoding='utf-8', errors='replace').read())
    line_at = []
    line = 1
    for ch in text:
        line_at.append(line)
        line += ch == '\n'
    found = []
    head_start = 0
    i = 0
    while i < len(text):
        c = text[i]
        if c in ';}':
            head_start = i + 1
        elif c == '{':
            label = re.match(r'\s*((public|private|protected)\s*:(?!:)\s*)+', text[head_start:i])
            if label:
                head_start += label.end()
            head = re.sub(r'\s+', ' ', text[head_start:i]).strip()
            before_parens = head.split('(')[0]
            data = '=' in re.sub(r'\boperator\b.*', '', before_parens) or head.endswith('=')
            if not data and '(' not in head and re.search(r'\bnamespace\b|\bextern\b', head):
                head_start = i + 1  # into a namespace
            elif not data and re.match(r'^(template\s*<.*>\s*)?(class|struct|union)\b', head) and '(' not in before_parens:
                head_start = i + 1  # into a class body: its members count one by one
            elif re.search(r'\)\s*:(?!:)', head) and re.search(r'[\w>]\s*$', head) \
                    and not re.search(r'\b(const|override|noexcept|final|mutable)\s*$', head):
                i = _closing(text, i)  # a braced member initialiser belongs to the head
            else:
                end = _closing(text, i)
                if '(' in head and not data and not re.match(r'^enum\b', head):
                    name = re.search(r'((?:[\w~]+::)*(?:operator\s*[^\s(]+|operator\s*\(\)|[\w~]+))\s*\(', head)
                    first = head_start
                    while text[first].isspace():
                        first += 1
                    found.append((line_at[end] - line_at[first] + 1, line_at[first], line_at[end],
                                  name.group(1) if name else head[:40]))
                i = end
                head_start = i + 1
        i += 1
    return found


def sources(roots):
    for root in roots:
        if os.path.isfile(root):
            yield root
            continue
        for folder, _, files in sorted(os.walk(root)):
            for f in sorted(files):
                if f.endswith(('.cpp', '.h')):
                    yield os.path.join(folder, f)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--over', type=int, default=60, help='the most lines a function may have')
    parser.add_argument('--allow', action='append', default=[], help='a function allowed to be longer, by name')
    parser.add_argument('roots', nargs='+')
    args = parser.parse_args()
    faults = []
    for path in sources(args.roots):
        for length, first, last, name in functions(path):
            if length > args.over and name not in args.allow:
                faults.append((length, f'{path}:{first}-{last}', name))
    for length, where, name in sorted(faults, reverse=True):
        print(f'{length:5d} lines  {where}  {name}')
    print(f'{len(faults)} function(s) over {args.over} lines')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
