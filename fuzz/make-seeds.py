#!/usr/bin/env python3
"""Writes the committed seed corpus of fuzz/corpus/ (run again only to change it).

Real-looking seeds come from a content database made by tools/make-content-db (the build's
assets/ruvo_v3.db); the block splitter also gets structured seeds (deep, wide and long) that
random mutation alone does not reach in minutes.

    fuzz/make-seeds.py build/assets/ruvo_v3.db
"""
import json
import pathlib
import sqlite3
import sys

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"
SITE = "https://ruvo.example"
LIMIT = 200_000  # bytes per seed


def write(target, name, data):
    if isinstance(data, str):
        data = data.encode("utf-8", "surrogatepass")
    assert len(data) <= LIMIT, (target, name, len(data))
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def splitter(db):
    t = "fuzz_html_blocks"
    # Real bodies: one of each shape the generator writes.
    real = {
        "real-quote-heading": 5751,  # <h3>, <blockquote>
        "real-arabic": 6819,  # <ar>
        "real-figure": 1327,  # <figure><img><figcaption>
        "real-sep-list": 3347,  # <sep>, <ol>
        "real-internal-link": 2344,  # /id/ and permalink links
        "real-poem": 3634,  # <br>
        "real-external-link": 7132,  # target="_blank"
    }
    for name, post_id in real.items():
        (body,) = db.execute("SELECT post_content FROM posts WHERE ID = ?", (post_id,)).fetchone()
        write(t, name + ".html", body)
    (body,) = db.execute(
        "SELECT post_content FROM posts WHERE length(CAST(post_content AS BLOB)) < 50000 "
        "ORDER BY length(post_content) DESC LIMIT 1").fetchone()
    write(t, "real-longest.html", body)

    word = "শব্দ "
    # Deep: unclosed inline elements, nested blocks, custom elements, nested quotes and lists.
    write(t, "deep-unclosed-b.html", "<p>" + "<b>" * 5000 + "গভীর লেখা")
    write(t, "deep-div.html", "<div>" * 3000 + "ভেতরে" + "</div>" * 3000)
    write(t, "deep-custom-elements.html", "".join(f"<x-n{i % 7}>" for i in range(4000)) + "লেখা")
    write(t, "deep-blockquote.html", "<blockquote>" * 1500 + "<p>উদ্ধৃতি</p>")
    write(t, "deep-list.html", "<ul><li>" * 1500 + "তালিকা")
    write(t, "deep-inline-images.html", "<i>" * 2000 + ('<img src="/a.jpg">' + word) * 200 + "<hr>" * 50)
    # Wide: many siblings.
    write(t, "wide-table.html", "<table>" + "".join(f"<tr><td>{i}</td></tr>" for i in range(5000))
          + "</table>")
    write(t, "wide-empty-images.html", "<p>শুরু</p>" + "<img>" * 500 + "<p>শেষ</p>")
    write(t, "wide-separators.html", "<sep></sep><hr>" * 1000)
    write(t, "wide-arabic.html", "<ar>بِسْمِ اللَّهِ</ar>" * 600)
    # Long: one giant paragraph, long words without blanks, sentences without blanks.
    write(t, "long-paragraph.html", "<p>" + ("এটি একটি দীর্ঘ বাক্য। " * 1500) + "</p>")
    write(t, "long-word.html", "<p>" + "ক" * 20000 + "</p>")
    write(t, "long-attribute.html", '<p><a href="' + SITE + "/" + "a" * 60000 + '">লিংক</a></p>')
    # Text that plays with direction and joining.
    zwj = "\u200d"
    rlo, pdf, lre = "\u202e", "\u202c", "\u202a"
    write(t, "zero-width-joiners.html", "<p>" + ("ক্" + zwj + "ষ" + "\u200c" + "\ufeff") * 2000 + "</p>")
    write(t, "direction-overrides.html", "<p>" + (rlo + "مرحبا" + lre + "abc" + pdf) * 1000 + "</p>"
          + "<p>" + rlo * 3000 + "</p>")
    # Markup a browser repairs: stray closers, misnested formatting, scripts and styles.
    write(t, "misnested.html", "<p><b><i>ক</b>খ</i><table><td>গ<p>ঘ</table></b></i>" * 300)
    write(t, "dropped-elements.html", "<script>alert(1)</script><style>p{}</style>"
          '<iframe src="x"></iframe><p onclick="x()">লেখা</p><form><input></form>' * 50)
    write(t, "entities.html", "<p>&amp;&lt;&gt;&quot;&#2453;&#x9ac;&nbsp;&bogus; &#0; &#xD800;</p>" * 200)


def import_text():
    t = "fuzz_import_text"
    shekor = "\u09b6\u09c7\u0995\u09dc"
    write(t, "export-two-folders.json", compact([
        {"name": shekor, "color_hex": "#ff009688", "items": []},
        {"name": "A", "color_hex": "#fff44336", "items": [231, 182]}]))
    write(t, "import-lenient.json", '  \n[{"name":"বাংলা","color_hex":"#F44336","items":[12,null,999999,15,12]},'
          '{"name":"B","color_hex":"#8000ff00","items":[]}]')
    write(t, "escapes.json", compact([{"name": "a\"b\\c\b\t\n\f\r\u0001/'\U0001F600", "color_hex": "fff44336",
                                       "items": [1]}]).replace("\\ud83d", "\\ud83d"))
    write(t, "lone-surrogate.json", '[{"name":"\\ud800x","color_hex":"#FFF","items":[5.0,5e0]}]')
    write(t, "stops-at-bad-element.json", '[{"name":"A","color_hex":"#fff44336","items":[1]},'
          '{"name":"B","color_hex":"#f4433g","items":[2]},{"name":"C","color_hex":"#fff","items":[]}]')
    write(t, "bad-items.json", '[{"name":"B","color_hex":"#fff44336","items":[2,"1",2.5]}]')
    write(t, "not-array.json", '{"name":"A","color_hex":"#fff44336","items":[1]}')
    write(t, "empty-array.json", " [ ] ")
    write(t, "many-folders.json", compact([{"name": f"ফোল্ডার {i}", "color_hex": f"#ff{i:06x}",
                                            "items": list(range(i, i + 20))} for i in range(300)]))


def update_dates(db):
    t = "fuzz_update_dates"
    rows = db.execute("SELECT ID, post_modified FROM posts ORDER BY ID LIMIT 60").fetchall()
    write(t, "dates.json", compact([{"i": i, "p": p} for i, p in rows]))
    write(t, "empty.json", "[]")
    write(t, "object.json", '{"i":1,"p":"2020-01-01 00:00:00"}')
    write(t, "id-as-text.json", '[{"i":"12x","p":"2020-01-01 00:00:00"}]')
    write(t, "numbers.json", '[{"i":12.0,"p":""},{"i":9223372036854775807,"p":"a"},{"i":-5,"p":"b"},'
          '{"i":1e300,"p":"c"},{"i":9.3e18,"p":"d"},{"i":12.5,"p":"e"}]')
    write(t, "stamp-not-text.json", '[{"i":1,"p":null},{"i":2}]')
    write(t, "entry-not-object.json", '[1,[2],"3",null,true]')


def items_answer(db):
    t = "fuzz_items_answer"
    db.row_factory = sqlite3.Row

    def row(sql, *args):
        r = db.execute(sql, args).fetchone()
        return dict(r) if r else None

    elements = []
    for (post_id,) in db.execute("SELECT ID FROM posts WHERE length(post_content) < 900 ORDER BY ID LIMIT 3"):
        post = row("SELECT * FROM posts WHERE ID = ?", post_id)
        element = {"post": post, "author": row("SELECT * FROM users WHERE ID = ?", post["post_author"])}
        meta = row("SELECT * FROM postmeta WHERE post_ID = ?", post_id)
        if meta:
            element["post_meta"] = meta
        elements.append(element)
    db.row_factory = None
    write(t, "items.json", compact(elements))
    write(t, "without-meta.json", compact([{"post": {"ID": 7, "post_title": "শিরোনাম"}, "author": {"ID": 1}}]))
    write(t, "wrong-types.json", '[{"post":"not a row","author":[1],"post_meta":null},5,null]')
    write(t, "nested-values.json", '[{"post":{"ID":1,"post_title":{"a":[1,{"b":null}]},"x":[[[]]]},"author":{}}]')
    write(t, "object.json", '{"post":{"ID":1}}')
    write(t, "empty.json", "[]")


def update_answer():
    t = "fuzz_update_answer"
    write(t, "newer-here.json", '{"platform":"linux","latest_version":"22","update_info":"নতুন","should_update":true}')
    write(t, "elsewhere.json", '{"platform": "windows", "latest_version": "22", "update_info": "Faster search", '
          '"should_update": true}')
    write(t, "no-update.json", '{"platform":"linux","latest_version":"99","update_info":"","should_update":false}')
    write(t, "version-not-number.json", '{"platform":"linux","latest_version":"v22","should_update":true}')
    write(t, "members-missing.json", '{"platform":"linux"}')
    write(t, "wrong-types.json", '{"platform":12345,"latest_version":22,"update_info":null,"should_update":"true"}')
    write(t, "array.json", '["linux",22]')


def item_link():
    t = "fuzz_item_link"
    links = {
        "id.txt": SITE + "/id/123/",
        "id-no-slash.txt": "http://ruvo.example/id/4567",
        "id-query.txt": SITE + "/id/12/?utm=x",
        "id-signed.txt": "-" + SITE + "/id/12/",
        "two-links.txt": SITE + "/id/12/" + SITE + "/id/34/",
        "id-long.txt": SITE + "/id/99999999999999999999999/",
        "series.txt": SITE + "/series/some-slug/",
        "page.txt": SITE + "/about",
        "bengali-slug.txt": SITE + "/post/%E0%A6%AC%E0%A6%BE%E0%A6%82%E0%A6%B2%E0%A6%BE/",
        "other-host.txt": "https://example.org/id/123/",
        "host-prefix.txt": "https://ruvo.example.org/id/123/",
        "mailto.txt": "mailto:contact@ruvo.example",
    }
    for name, link in links.items():
        write(t, name, link)


def hex_color():
    t = "fuzz_hex_color"
    for i, text in enumerate(["#fff44336", "#F44336", "F44336", "fff44336", "#FFF", "1234567", "#12345",
                              "123456789a", "ff#f44336", "##f44336", " #f44336", "-f44336", "red", ""]):
        write(t, f"colour-{i:02d}.txt", text)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    db = sqlite3.connect(sys.argv[1])
    splitter(db)
    import_text()
    update_dates(db)
    items_answer(db)
    update_answer()
    item_link()
    hex_color()


if __name__ == "__main__":
    main()
