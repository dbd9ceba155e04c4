#!/usr/bin/env python3
"""Prints the factorial benchmark's medians and the ratios they are judged by.

Usage: factorial_ratios.py <json written by factorial_bench --benchmark_out=...>
"""
import json
import sys


def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {
        r["run_name"]: (r["real_time"], r["cpu_time"])
        for r in runs
        if r.get("aggregate_name") == "median"
    }


def order(name):
    """Sorts by benchmark, then by n."""
    family, _, arg = name.partition("/n:")
    return family, int(arg or 0)


def main():
    m = medians(sys.argv[1])
    print("| benchmark | median wall (us) | median CPU (us) |")
    print("|---|---|---|")
    for name, (wall, cpu) in sorted(m.items(), key=lambda item: order(item[0])):
        print(f"| `{name}` | {wall:.3f} | {cpu:.3f} |")

    def ratio(a, b):
        return m[a][0] / m[b][0], m[a][1] / m[b][1]

    # Each pair: our figure against a peer doing the same work, or (marked) a reference.
    rows = [
        ("plain transcription(164) / SixDigitChunkFactorial(164)", "BM_PlainChunkFactorial/n:164", "BM_Regime/n:164", ""),
        ("plain transcription(249) / SevenDigitChunkFactorial(249)", "BM_PlainChunkFactorial/n:249", "BM_Regime/n:249", ">= 8"),
        ("TableFactorial(250) / copy of the stored digits(250)", "BM_Regime/n:250", "BM_CopyStoredDigits/n:250", ""),
        ("TableFactorial(2000) / copy of the stored digits(2000)", "BM_Regime/n:2000", "BM_CopyStoredDigits/n:2000", ""),
        ("reference: quadratic slicing(249) / SevenDigitChunkFactorial(249)", "BM_SlicingSevenDigitFactorial/n:249", "BM_Regime/n:249", ""),
        ("reference: GMP fac+get_str(2000) / TableFactorial(2000)", "BM_GmpFactorialToText/n:2000", "BM_Regime/n:2000", ">= 8"),
        ("window request(2000) / the same field writes", "BM_WindowRequest/n:2000", "BM_WindowSetDigitsOnly/n:2000", "<= 1.3"),
        ("window request(249) / the same field writes", "BM_WindowRequest/n:249", "BM_WindowSetDigitsOnly/n:249", ""),
        ("window request(20) / the same field writes", "BM_WindowRequest/n:20", "BM_WindowSetDigitsOnly/n:20", ""),
    ]
    print()
    print("| ratio | wall | CPU | aim |")
    print("|---|---|---|---|")
    for label, a, b, aim in rows:
        wall, cpu = ratio(a, b)
        print(f"| {label} | {wall:.2f} | {cpu:.2f} | {aim} |")
    print()
    print(f"SevenDigitChunkFactorial(249) median: {m['BM_Regime/n:249'][0]:.1f} us wall (aim < 60)")


if __name__ == "__main__":
    main()
