#!/usr/bin/env python3
"""Makes a game folder of N characters for bench_launch and quorvel-sim --data: the game's own
data, and copies of its sample characters, each under a folder, a file, a menu name and a script
folder of its own (the files keep their encodings, Big5 among them).

  bench/setup/many-characters.py DATA_DIR OUT_DIR N
  e.g. bench/setup/many-characters.py build-release /tmp/many 20000

DATA_DIR is a build folder (its data sits beside the programs) or the source tree's data/.
OUT_DIR is emptied first."""
import os
import shutil
import sys

data, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
for name in ("Buff", "CharacterActualStatus", "card", "gif", "mp3"):
    if os.path.isdir(os.path.join(data, name)):
        shutil.copytree(os.path.join(data, name), os.path.join(out, name))
characters = os.path.join(data, "character")
samples = []
for file in sorted(os.listdir(characters)):
    if not file.endswith(".qveci"):
        continue
    raw = open(os.path.join(characters, file), "rb").read()
    try:
        encoding, text = "utf-8", raw.decode("utf-8")
    except UnicodeDecodeError:
        encoding, text = "big5", raw.decode("big5")
    menu = next(line.split("=", 1)[1] for line in text.splitlines() if line.startswith("MenuName="))
    samples.append((file[: -len(".qveci")], encoding, text, menu))
os.makedirs(os.path.join(out, "character"))
for n in range(count):
    folder, encoding, text, menu = samples[n % len(samples)]
    own = "%s%05d" % (folder, n)
    text = text.replace(menu, "%s%05d" % (menu, n)).replace("personengname=" + folder, "personengname=" + own)
    with open(os.path.join(out, "character", own + ".qveci"), "wb") as f:
        f.write(text.encode(encoding))
    shutil.copytree(os.path.join(characters, folder), os.path.join(out, "character", own))
