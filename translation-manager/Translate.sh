#!/bin/sh
# Lexmill's outside step: turns the exchange file Tran.txt into the finished translation file
# TransPol.txt (count line, numbered lines sorted as the game's lookup needs). The tool writes it
# under a temporary name and renames it, so TransPol.txt appears whole or not at all.
cd "$(dirname "$0")" || exit 1
exec ./TranslationTool --exchange Tran.txt TransPol.txt
