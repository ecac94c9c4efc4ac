"""Merges the rounds of a bench_in_rounds group (bench/run.sh) into one result per command.

Usage: merge_rounds.py BASE NAME...
BASE.json is hyperfine's export, whose commands are named "NAME #ROUND". It is replaced by one
result per NAME, from the times of all its rounds, and BASE.md by the table of those results.
"""
import json
import statistics
import sys


def main():
    base, names = sys.argv[1], sys.argv[2:]
    with open(base + ".json") as f:
        rounds = json.load(f)["results"]
    merged = []
    for name in names:
        times = [t for r in rounds if r["command"].rsplit(" #", 1)[0] == name for t in r["times"]]
        merged.append({"command": name, "mean": statistics.mean(times),
                       "stddev": statistics.stdev(times), "median": statistics.median(times),
                       "min": min(times), "max": max(times), "times": times})
    with open(base + ".json", "w") as f:
        json.dump({"results": merged}, f)
    lowest = min(r["median"] for r in merged)
    with open(base + ".md", "w") as f:
        f.write("| Command | Mean [ms] | Median [ms] | Min [ms] | Max [ms] | Relative (medians) |\n")
        f.write("|:---|---:|---:|---:|---:|---:|\n")
        for r in merged:
            f.write(f"| `{r['command']}` | {r['mean'] * 1e3:.2f} ± {r['stddev'] * 1e3:.2f} | "
                    f"{r['median'] * 1e3:.3f} | {r['min'] * 1e3:.2f} | {r['max'] * 1e3:.2f} | "
                    f"{r['median'] / lowest:.2f} |\n")


if __name__ == "__main__":
    main()
