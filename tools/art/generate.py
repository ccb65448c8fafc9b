"""Regenerate every picture and rig under assets/Resources: python3 tools/art/generate.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import blocks, ground, monkeys, skills, targets, objects, backgrounds, ui, hud, lettering, tutorial, menu, markers, readme  # noqa: E402

if __name__ == '__main__':
    for mod in (blocks, ground, monkeys, skills, targets, objects, backgrounds, ui, hud, lettering, tutorial, menu, markers, readme):
        mod.main()
    print('art generated')
