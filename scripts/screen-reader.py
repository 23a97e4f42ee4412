#!/usr/bin/python3
"""What a screen reader hears of the running window program's tables.

Finds the application named "dystanser" on the accessibility bus and prints, for every
table it shows: its name, its size, every column's header, the first rows' cells and the
current (focused or selected) cell. Used by scripts/screen-reader.sh, which starts the
program with the bus; run it by hand against a program already running the same way.

    /usr/bin/python3 scripts/screen-reader.py [ROWS]
"""
import sys

import pyatspi

ROWS = int(sys.argv[1]) if len(sys.argv) > 1 else 3


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and name in app.name.lower():
            return app
    return None


def tables(node, found):
    try:
        role = node.getRole()
    except Exception:
        return found
    if role == pyatspi.ROLE_TABLE:
        found.append(node)
        return found
    for child in node:
        if child is not None:
            tables(child, found)
    return found


def cell_text(cell):
    if cell is None:
        return "<brak>"
    try:
        text = cell.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return cell.name


def header_text(table, column):
    header = table.getColumnHeader(column)
    if header is not None and header.name:
        return header.name
    return table.getColumnDescription(column)


def describe(node):
    table = node.queryTable()
    states = node.getState()
    showing = states.contains(pyatspi.STATE_SHOWING)
    print(f"== tabela „{node.name}” ({node.description}); "
          f"{table.nRows} wierszy, {table.nColumns} kolumn; {'widoczna' if showing else 'ukryta'}")
    print("   nagłówki: " + " | ".join(header_text(table, c) for c in range(table.nColumns)))
    for r in range(min(ROWS, table.nRows)):
        cells = [cell_text(table.getAccessibleAt(r, c)) for c in range(table.nColumns)]
        print(f"   wiersz {r + 1}: " + " | ".join(cells))
    current = None
    for r in range(table.nRows if table.nRows < 5000 else 0):
        for c in range(table.nColumns):
            cell = table.getAccessibleAt(r, c)
            if cell is not None and cell.getState().contains(pyatspi.STATE_FOCUSED):
                current = (r, c, cell_text(cell))
                break
        if current:
            break
    if current is None:
        rows = table.getSelectedRows()
        if rows:
            current = (rows[0], -1, " | ".join(cell_text(table.getAccessibleAt(rows[0], c))
                                               for c in range(table.nColumns)))
    if current:
        r, c, text = current
        where = f"wiersz {r + 1}" + (f", kolumna {c + 1} ({header_text(table, c)})" if c >= 0 else "")
        print(f"   bieżąca komórka: {where}: {text}")
    else:
        print("   bieżąca komórka: brak")


def main():
    app = find_app("dystanser")
    if app is None:
        print("Nie znaleziono programu dystanser na szynie dostępności", file=sys.stderr)
        return 1
    found = tables(app, [])
    if not found:
        print("Program nie pokazuje żadnej tabeli", file=sys.stderr)
        return 1
    for node in found:
        describe(node)
    return 0


if __name__ == "__main__":
    sys.exit(main())
