"""Checks the lesson_panel tool: for each view the faces show the panel in,
the JSON reads, holds every graph of the lesson once in order, a row of
seven values for each and a number on the plane for each; and what it
cannot read it refuses, saying so."""
import json
import subprocess
import sys

tool = sys.argv[1]
lesson = "y2xg y2/1xg y3xg y-xg y3xg"
views = [[], ["full-screen", "1920", "1080"], ["full-screen", "1280", "1024"],
         ["room", "1280", "800"], ["room", "390", "844", "3"]]
failures = []


def run(args, script):
    return subprocess.run([tool, *args], input=script.encode(), capture_output=True, timeout=60)


for args in views:
    done = run(args, lesson)
    if done.returncode != 0:
        failures.append(f"{args}: exit {done.returncode}: {done.stderr.decode()}")
        continue
    panel = json.loads(done.stdout.decode())
    numbers = [entry["number"] for entry in panel["legend"]]
    if numbers != [1, 2, 3, 4]:
        failures.append(f"{args}: legend numbers {numbers}")
    if [row["number"] for row in panel["table"]["rows"]] != numbers:
        failures.append(f"{args}: table rows")
    if any(len(row["ys"]) != 7 for row in panel["table"]["rows"]):
        failures.append(f"{args}: a row without seven values")
    if sorted(n["number"] for n in panel["view"]["planeNumbers"]) != numbers:
        failures.append(f"{args}: plane numbers")
    if args and panel["view"]["panel"]["legendShown"]["more"] + len(panel["view"]["panel"]["legendShown"]["numbers"]) != 4:
        failures.append(f"{args}: legend shown and left out")

for args, script in [(["room"], lesson), (["room", "-1", "5"], lesson), (["window", "1", "1"], lesson),
                     ([], "y2xq")]:
    done = run(args, script)
    if done.returncode != 2 or not done.stderr:
        failures.append(f"{args} {script!r}: exit {done.returncode}, expected 2 with a message")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
