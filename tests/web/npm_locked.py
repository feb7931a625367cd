"""Packages from npm as a lock file beside the tests pins them, installed by
`npm ci` into a build folder; done again only when the lock file has
changed. Install scripts are not run."""
import filecmp
import os
import shutil
import subprocess


def install_locked(locked, folder, package, environment=None):
    """The packages of the folder `locked` (its package.json and
    package-lock.json) in folder/node_modules, checked by the presence of
    `package`. Gives the modules' folder."""
    os.makedirs(folder, exist_ok=True)
    modules = os.path.join(folder, "node_modules")
    lock = os.path.join(folder, "package-lock.json")
    if os.path.isdir(os.path.join(modules, package)) and os.path.exists(lock) \
            and filecmp.cmp(lock, os.path.join(locked, "package-lock.json"), shallow=False):
        return modules
    for name in ("package.json", "package-lock.json"):
        shutil.copyfile(os.path.join(locked, name), os.path.join(folder, name))
    subprocess.run(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund", "--loglevel=error"],
                   cwd=folder, env={**os.environ, "npm_config_ignore_scripts": "true", **(environment or {})},
                   check=True, timeout=600)
    return modules
